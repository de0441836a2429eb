#!/usr/bin/env bash
# The project's workflows must pass scripts/check-workflows.sh; each broken workflow below must not.
set -uo pipefail
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
bash "$root/scripts/check-workflows.sh" || { echo "FAIL: the project's workflows are refused"; failures=1; }

# One case a line: what is wrong | the job's steps (YAML flow style).
while IFS='|' read -r fault steps; do
    printf 'on: push\njobs:\n  build:\n    runs-on: windows-2022\n    steps: %s\n' "$steps" >"$tmp/case.yml"
    if bash "$root/scripts/check-workflows.sh" "$tmp/case.yml" >"$tmp/out" 2>&1; then
        echo "FAIL: accepted $fault: $steps"
        failures=$((failures + 1))
    fi
done <<'CASES'
misspelt step key|[{run: make, working-dir: build}]
neither uses nor run|[{name: nothing}]
both uses and run|[{uses: actions/checkout@v4, run: make}]
action without a version|[{uses: actions/checkout}]
with on a run step|[{run: make, with: {a: 1}}]
reference to a later step|[{if: "steps.later.outputs.x == 1", run: make}, {id: later, run: make}]
unclosed expression|[{run: "echo ${{ github.ref"}]
CASES
printf 'on: push\njobs: {build: {runs-on: x, steps: [{run: make}]}}\nenvironment: x\n' >"$tmp/case.yml"
bash "$root/scripts/check-workflows.sh" "$tmp/case.yml" >/dev/null 2>&1 && { echo "FAIL: accepted an unknown workflow key"; failures=$((failures + 1)); }
printf 'on: push\njobs: {build: {steps: [{run: make}]}}\n' >"$tmp/case.yml"
bash "$root/scripts/check-workflows.sh" "$tmp/case.yml" >/dev/null 2>&1 && { echo "FAIL: accepted a job without runs-on"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "workflow check: ok"
exit "$failures"
