#!/usr/bin/env bash
# Builds the benchmarks in the release tree, runs them one after the other (each prints its details)
# and ends with one table of every figure against its aim. A figure over its aim fails nothing.
#   scripts/bench.sh [NAME ...]   NAME: readers startup card_grid table memory find reload (default: all)
# All of them take about ten minutes on two cores; run on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    names=(readers startup card_grid table memory find reload)
fi
targets=()
for name in "${names[@]}"; do
    targets+=("bench_$name")
done
cmake --preset release >/dev/null
cmake --build --preset release --target "${targets[@]}"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for name in "${names[@]}"; do
    echo
    echo "== bench_$name"
    if ! "build/release/bench/$name/bench_$name" 2>&1 | tee -a "$log"; then
        echo "aim | bench_$name did not finish | - | - | failed" | tee -a "$log"
    fi
done

echo
echo "| what | figure | aim | |"
echo "| --- | --- | --- | --- |"
grep '^aim |' "$log" | sed -e 's/^aim //' -e 's/  */ /g' -e 's/$/ |/'
