#!/usr/bin/env bash
# Checks every workflow under .github/workflows/ with Debian's YAML reader: keys GitHub knows, each step
# either an action pinned to a version or a command, step references and expressions that resolve
# (scripts/check-workflows.py says what exactly). Run by the test command (ctest label `build`).
set -euo pipefail
exec python3 "$(dirname "$0")/check-workflows.py" "$@"
