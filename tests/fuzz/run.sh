#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and sanitizers in build/fuzz, runs each one for a bounded
# time from the committed seed corpus, and ends with "fuzz: N passed, N failed". Exits non-zero when
# a target crashes, leaks, trips a sanitizer or cannot be built.
#   FUZZ_SECONDS   run time of each target (default 45)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/fuzz"
seconds=${FUZZ_SECONDS:-45}
# The sanitizer test preset's slow unwinding would cut the fuzzer's pace many times over.
export ASAN_OPTIONS=detect_leaks=1
targets=(fuzz_readers)

if ! CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLUMORA_BUILD_FUZZ=ON >"$build.configure.log" 2>&1; then
    cat "$build.configure.log"
    echo "fuzz: 0 passed, ${#targets[@]} failed"
    exit 1
fi
if ! cmake --build "$build" -j2 --target "${targets[@]}" >"$build.build.log" 2>&1; then
    tail -n 40 "$build.build.log"
    echo "fuzz: 0 passed, ${#targets[@]} failed"
    exit 1
fi

passed=0
failed=0
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus under the build folder; the committed seeds stay as they are.
    work="$build/corpus/$target"
    artifacts="$build/artifacts"
    mkdir -p "$work" "$artifacts"
    log="$build/$target.log"
    echo "== $target: ${seconds}s (log: $log)"
    if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -dict="$root/tests/fuzz/$target.dict" -artifact_prefix="$artifacts/$target-" \
            "$work" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
        grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
        passed=$((passed + 1))
    else
        tail -n 60 "$log"
        echo "== $target found a failure; the input is under $artifacts"
        failed=$((failed + 1))
    fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
