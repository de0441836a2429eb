#!/usr/bin/env bash
# Runs one Windows executable of the windows-cross build under Wine 8: CMake's cross-compiling
# emulator (ctest puts it before every test) and the console's own start-up in the windows label.
#   wine-run.sh PROGRAM.exe [ARGS...]
# Environment it reads: LUMORA_WINDOWS_KIT (the unpacked kit; default build/windows-kit/...),
# LUMORA_WINEPREFIX (default build/wineprefix), LUMORA_WINE_BARE=1 (no WINEPATH: a deployed program must
# find everything beside itself), QT_* variables (handed over as WINEQT_*, the only
# way Wine passes them to a Windows program).
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
kit=${LUMORA_WINDOWS_KIT:-$src/build/windows-kit/lumora-windows-kit}
export WINEPREFIX=${LUMORA_WINEPREFIX:-$src/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"winemenubuilder.exe,mscoree,mshtml=d"}
# Debian's wine64 has no wine64 on PATH; the 64-bit loader lives here.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine-run: $wine missing (apt-get install wine64)" >&2; exit 1; }

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
gccdir=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix 2>/dev/null | sort -V | tail -1)
WINEPATH="$(winpath "$kit/qt-mingw/bin");$(winpath "$kit/deps-mingw/bin");$(winpath /usr/x86_64-w64-mingw32/lib)"
[ -n "$gccdir" ] && WINEPATH="$WINEPATH;$(winpath "$gccdir")"
[ "${LUMORA_WINE_BARE:-}" = 1 ] && WINEPATH=""
export WINEPATH

# The Wine session (wineserver, wineboot's background services) starts once, before any program, with
# its output in a log: a service started from inside a test would keep the test's output pipe open
# and ctest would wait for it long after the test ended.
# wineboot in a running session only checks it (a quarter of a second); the first one makes the prefix.
# The session outlives the last program by 30 s, enough to carry it from one test to the next.
mkdir -p "$WINEPREFIX"
(
    flock 9
    wineserver -p30 >>"$WINEPREFIX.log" 2>&1 </dev/null 9>&- || true
    "$wine" wineboot >>"$WINEPREFIX.log" 2>&1 </dev/null 9>&- || true
) 9>"$WINEPREFIX.lock"

# Qt on Windows logs through OutputDebugString; without a console only this brings messages and
# QtTest's output to stderr. The D3D11 scene graph cannot compile its shaders under Wine.
export QT_FORCE_STDERR_LOGGING=1
export QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software}
while IFS='=' read -r name _; do
    case $name in
    QT_*)
        value=${!name}
        case $value in /*) value=$(winpath "$value") ;; esac
        export "WINE$name=$value"
        ;;
    esac
done < <(env)
exec "$wine" "$@"
