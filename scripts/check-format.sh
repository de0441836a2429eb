#!/usr/bin/env bash
# Every C++ source and header of the project as .clang-format lays it out: lists the files that
# deviate and fails. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src devserver tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as laid out"
