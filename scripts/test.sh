#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds everything and runs every test:
# unit, ui (offscreen), integration (loopback HTTP, private keyring), e2e (development service)
# and fuzz (a bounded libFuzzer run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh
jobs=$(nproc)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
# The fuzz label runs a bounded libFuzzer session from its own clang build (tests/fuzz/run.sh).
ctest --preset dev -j "$jobs" --output-on-failure
