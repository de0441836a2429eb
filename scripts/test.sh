#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds everything and runs every test:
# unit, ui (offscreen), lint (qmllint over the QML modules), integration (loopback HTTP, private keyring),
# e2e (development service), package (the Debian packages from a release tree of their own), build (the
# Windows configuration, the Windows-only sources through the MinGW-w64 cross compiler, the workflow),
# windows (the Windows build made with the kit in ../shared/windows-kit, its tests, console and installer
# under Wine) and fuzz (a bounded libFuzzer run).
#
# The tests run in the sanitizer build (AddressSanitizer with leak checking, UndefinedBehaviorSanitizer):
# a finding stops the program under test and fails its test. One build keeps a fresh run on two cores
# well inside the time CI allows; `ctest --preset dev` runs the same tests unsanitized while iterating.
#
# --quick: for iterating, the unsanitized dev build through ccache and the unit, ui and lint tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh
jobs=$(nproc)

if [ "${1:-}" = "--quick" ]; then
    cmake --preset dev -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build --preset dev -j "$jobs"
    exec ctest --preset dev -j "$jobs" -L '^(unit|ui|lint)$' --output-on-failure
fi

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" --output-on-failure
# The Windows run's own report, shown even when it passes: each test it skipped with its reason (or the
# kit it lacked), and its steps' times.
grep -h '^windows: ' build/asan/windows-report.txt 2>/dev/null || true
