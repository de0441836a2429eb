#!/usr/bin/env bash
# The Windows build, made and run on Debian (ctest label windows):
#   check-windows.sh DEVSERVER LINUX_BUILD_DIR
# 1. the kit (../shared/windows-kit) unpacked once into build/windows-kit, the windows-cross tree built;
# 2. every unit, ui and integration test of that tree run under Wine; a Linux test the Windows tree does
#    not have is named with its reason, and so is every case a test skips;
# 3. lumora.exe started on the windows platform under a private Xvfb, its login window seen by pixels
#    (the sign-in button in the accent colour set in the registry with `reg add`), signed in against
#    DEVSERVER (the Linux development service of the same tree), the shell seen, closed by its caption
#    strip's close button, the process seen ending; the session file written by DPAPI holds no text in
#    the clear;
# 4. the installer made by scripts/windows-installer.sh installed silently into a fresh folder, and the
#    installed console started with nothing but its own folder: it opens the shell straight away from the
#    session the first run stored, is closed and ends.
# No kit: says so and reports the test skipped (exit 77).
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
devserver=$1
linux_build=$2
# Everything said here also goes to a file beside the Linux build: the test command prints its
# report lines from there even when this test passes (ctest keeps a passing test's output to itself).
exec > >(tee "$linux_build/windows-report.txt") 2>&1
archive=${LUMORA_WINDOWS_KIT_ARCHIVE:-$src/../shared/windows-kit/lumora-windows-kit-qt6.8.2-mingw.tar.zst}
if [ ! -f "$archive" ]; then
    echo "windows: SKIPPED, no Windows kit at $archive: the Windows build, its tests under Wine and the installer are not checked on this machine"
    exit 77
fi
start=$SECONDS
step() { echo "windows: [$((SECONDS - start)) s] $*"; }
fail() { echo "windows: FAILED: $*" >&2; exit 1; }
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

# The kit, unpacked and relocated once per archive.
kitroot=$src/build/windows-kit
stamp="$kitroot/.unpacked-$(stat -c %s-%Y "$archive")"
if [ ! -f "$stamp" ]; then
    step "unpacking the kit"
    rm -rf "$kitroot" && mkdir -p "$kitroot"
    zstd -dc "$archive" | tar -xf - -C "$kitroot"
    sh "$kitroot/lumora-windows-kit/relocate.sh" >/dev/null
    touch "$stamp"
fi
export LUMORA_WINDOWS_KIT=$kitroot/lumora-windows-kit

# A private display (with its screen readable as a file), Wine prefix and session for this run.
work=$(mktemp -d /tmp/lumora-windows.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    WINEPREFIX=$LUMORA_WINEPREFIX wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/fb"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
screen=$work/fb/Xvfb_screen0
export LUMORA_WINEPREFIX=$work/prefix
export WINEPREFIX=$LUMORA_WINEPREFIX WINEDEBUG=-all
# No Mono or Gecko download prompts on a fresh prefix, no menu entries for the installer to make.
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
step "starting the Wine session (display $DISPLAY)"
mkdir -p "$WINEPREFIX"
wineserver -p >"$work/wine-session.log" 2>&1 </dev/null
/usr/lib/wine/wine64 wineboot -i >>"$work/wine-session.log" 2>&1 </dev/null

step "building the windows-cross tree (-j$jobs)"
cd "$src"
cmake --preset windows-cross >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
cmake --build --preset windows-cross -j "$jobs" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; fail "build"; }

step "running the unit, ui and integration tests under Wine"
# Verbose into a file: the summary and any failure are printed, and every case a test skipped is named.
status=0
ctest --preset windows-cross -j "$jobs" -V >"$work/ctest.log" 2>&1 || status=$?
grep -E '^ *[0-9]+/[0-9]+ Test +#|tests passed|^Total Test time' "$work/ctest.log" || true
sed -n 's/^[0-9]*: SKIP   : /windows: skipped inside a test: /p' "$work/ctest.log"
if [ "$status" -ne 0 ]; then
    grep -E '^[0-9]+: (FAIL!|   Loc|   Actual|   Expected|QWARN|QFATAL)' "$work/ctest.log" | head -80
    fail "tests under Wine"
fi

# The Linux tests the Windows tree does not have, each with its reason; one with none fails.
names() { ctest --test-dir "$1" -N -L '^(unit|ui|integration)$' | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
comm -23 <(names "$linux_build") <(names "$src/build/windows-cross") >"$work/absent"
while read -r name; do
    case $name in
    tst_keychain_store | tst_login_keyring | tst_keychain_unreachable | tst_session_gate_keyring | tst_screenshot_keyring)
        reason="keyring in a private D-Bus session (Linux; Windows keeps the session in its DPAPI file, tested by tst_dpapi_file_store)" ;;
    tst_desktop_portal | tst_desktop_notifier | tst_portal_file_chooser)
        reason="desktop portal or notification service on a private D-Bus session bus (Linux; Windows reads the registry)" ;;
    tst_http_client)
        reason="its raw-socket test server is POSIX sockets; tst_api_service runs the same client against loopback servers on Windows" ;;
    tst_devserver_*)
        reason="the development service's contract: the service is built for Linux only" ;;
    *) fail "$name runs on Linux but not in the Windows tree, with no reason known here" ;;
    esac
    echo "windows: skipped $name: $reason"
done <"$work/absent"

# --- the console under Wine -------------------------------------------------------------------
"$devserver" --port 8797 --database "$work/devserver.sqlite" >"$work/devserver.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^listening on' "$work/devserver.log" && break; sleep 0.1; done
grep -q '^listening on 127.0.0.1:8797' "$work/devserver.log" || { cat "$work/devserver.log"; fail "development service on 8797"; }

# A registry accent the console must follow: every palette entry one violet.
accent=8a2be2
/usr/lib/wine/wine64 reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Accent' /v AccentPalette \
    /t REG_BINARY /d "$(printf "${accent}00%.0s" 1 2 3 4 5 6 7 8)" /f >/dev/null 2>&1

share() { # share COLOUR X Y W H (window-relative): share of that colour in the rectangle
    python3 "$src/tests/windows/screen.py" colours "$screen" $((wx + $2)) $((wy + $3)) "$4" "$5" |
        awk -v c="#$1" '$1 == c { print $2 } END { print 0 }' | head -1
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
wait_for() { # wait_for SECONDS WHAT COMMAND...
    local limit=$1 what=$2
    shift 2
    for _ in $(seq $((limit * 4))); do "$@" && return 0; sleep 0.25; done
    python3 "$src/tests/windows/screen.py" png "$screen" "$work/last-screen.png" || true
    fail "$what not seen within $limit s"
}
login_seen() { above "$(share $accent 764 511 342 32)" 0.8 && above "$(share ffffff 780 390 310 20)" 0.5; }
shell_seen() { above "$(share eaf2ff 600 230 150 20)" 0.9; }
find_window() {
    win=$(xdotool search --name '^Lumora$' 2>/dev/null | head -1)
    [ -n "$win" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$win")"
    wx=$X wy=$Y
    [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 820 ]
}

console() { # console EXE login|shell
    local exe=$1 expect=$2 pid
    QT_QPA_PLATFORM=windows "$src/tests/windows/wine-run.sh" "$exe" >"$work/console.log" 2>&1 &
    pid=$!
    pids+=($pid)
    wait_for 60 "the console's window" find_window
    if [ "$expect" = login ]; then
        wait_for 30 "the login window (accent #$accent sign-in button, e-mail box)" login_seen
        step "login window seen, signing in as mentor@lumora.test"
        xdotool mousemove $((wx + 934)) $((wy + 403)) click 1
        sleep 0.3
        xdotool type --delay 20 'mentor@lumora.test'
        xdotool key Tab
        xdotool type --delay 20 'lumora-demo'
        xdotool key Return
    fi
    wait_for 60 "the shell's dashboard" shell_seen
    step "shell seen; closing it with the caption strip's close button"
    xdotool mousemove $((wx + 1257)) $((wy + 16)) click 1
    for _ in $(seq 80); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
    kill -0 "$pid" 2>/dev/null && { cat "$work/console.log"; fail "the console still runs 20 s after its close"; }
    wait "$pid" || fail "the console ended with status $?"
    step "the console ended"
}

step "starting lumora.exe from the build tree"
console "$src/build/windows-cross/lumora.exe" login
session=$(find "$WINEPREFIX/drive_c/users" -path '*AppData/Local/Lumora/session-*.dat' | head -1)
[ -s "$session" ] || fail "no session file under AppData/Local/Lumora after the sign-in"
if grep -aq -e 'mentor@lumora.test' -e 'Rina' "$session" || strings -el "$session" | grep -q -e 'mentor@lumora' -e 'Rina'; then
    fail "the session file holds the user in the clear"
fi
step "session file written by DPAPI, nothing readable in it"

step "making the installer"
bash "$src/scripts/windows-installer.sh" "$src/build/windows-cross" "$work/installer" | tail -1
target=$work/installed
LUMORA_WINE_BARE=1 "$src/tests/windows/wine-run.sh" "$work/installer/Lumora-"*"-win64-setup.exe" /S "/D=Z:${target//\//\\}" \
    >"$work/install.log" 2>&1
for _ in $(seq 120); do [ -f "$target/uninstall.exe" ] && break; sleep 0.25; done
[ -f "$target/lumora.exe" ] && [ -f "$target/uninstall.exe" ] || fail "the silent install left no lumora.exe and uninstaller in $target"
step "installed into a fresh folder; starting the installed console with nothing but its folder"
LUMORA_WINE_BARE=1 console "$target/lumora.exe" shell
step "done in $((SECONDS - start)) s"
