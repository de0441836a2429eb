#!/usr/bin/env bash
# Builds the Debian packages `lumora` (the console) and `lumora-devserver` from a release build:
#
#   bash scripts/package.sh https://api.example.id/_/mng/api/v1/
#
# The address is the service the console talks to; it is compiled in and must use https (without it the
# release preset's default, the deployment's service, is kept). The packages land in build/package/
# (PACKAGE_BUILD_DIR chooses another folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash .ci/deps.sh
build=${PACKAGE_BUILD_DIR:-build/package}
configure=(--preset release -B "$build" -DLUMORA_BUILD_BENCH=OFF -DLUMORA_BUILD_TESTS=OFF)
if [ $# -ge 1 ]; then
    configure+=("-DLUMORA_API_BASE_URL=$1")
fi
cmake "${configure[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
ls -1 "$build"/*.deb
