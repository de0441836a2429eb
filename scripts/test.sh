#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds everything and runs every test:
# unit, ui (offscreen), integration (loopback HTTP, private keyring), e2e (development service)
# and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh
jobs=$(nproc)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs" --output-on-failure

# Fuzzing needs clang's libFuzzer and sanitizers: a separate, core-only build.
if [ -f tests/fuzz/CMakeLists.txt ]; then
    bash tests/fuzz/run.sh
fi
