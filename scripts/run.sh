#!/usr/bin/env bash
# Builds the console and the development service, starts the service with its demo data in the
# background (unless one already answers on 127.0.0.1:8787) and opens the console against it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The console opens a window: without a display Qt aborts, and only after the whole first build. An
# explicit QT_QPA_PLATFORM says where to draw instead.
if [ "$(uname -s)" = Linux ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): run it from a desktop session, or try it headless with: xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi
bash .ci/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

port=8787
if ! curl -s -o /dev/null "http://127.0.0.1:$port/_/mng/api/v1/app/windows/version/"; then
    mkdir -p build/dev/devdata
    nohup build/dev/devserver/lumora-devserver --port "$port" --database build/dev/devdata/lumora-dev.sqlite \
        >build/dev/devdata/devserver.log 2>&1 &
    for _ in $(seq 50); do
        curl -s -o /dev/null "http://127.0.0.1:$port/_/mng/api/v1/app/windows/version/" && break
        sleep 0.2
    done
    echo "Development service started on 127.0.0.1:$port (log: build/dev/devdata/devserver.log)"
fi
exec build/dev/src/app/lumora
