#!/usr/bin/env bash
# Validates every workflow under .github/workflows/ against the GitHub workflow JSON schema, with the
# schema bundled in the npm package @action-validator/cli (fetched by npx on first use).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for workflow in .github/workflows/*.yml; do
    if npx --yes @action-validator/cli@0.6.0 "$workflow"; then
        echo "valid: $workflow"
    else
        status=1
    fi
done
exit "$status"
