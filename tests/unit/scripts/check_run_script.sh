#!/usr/bin/env bash
# Runs scripts/run.sh with stand-ins for the package tools on PATH: the first of them to be called
# leaves a mark and fails, so the script stops there. Without a display nothing may be called and
# one line must say what to do; with one the script must reach the dependency step.
set -uo pipefail
# The display check is Linux's (X11 or Wayland); elsewhere run.sh goes straight on to the Debian
# dependency step, so there is nothing to check. 77 is the test's SKIP_RETURN_CODE.
if [ "$(uname -s)" != Linux ]; then
    echo "run.sh display check: skipped, Linux only"
    exit 77
fi
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
for tool in dpkg-query apt-get sudo cmake curl; do
    printf '#!/bin/sh\ntouch "%s/called"\nexit 1\n' "$tmp" >"$tmp/bin/$tool"
    chmod +x "$tmp/bin/$tool"
done
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs run.sh with the given extra environment; sets $status, $said and $called.
run() {
    rm -f "$tmp/called"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tmp/bin:$PATH" "$@" \
        bash "$root/scripts/run.sh" >"$tmp/out" 2>"$tmp/err"
    status=$?
    said=$(cat "$tmp/out" "$tmp/err")
    called=no
    [ -e "$tmp/called" ] && called=yes
}

run
[ "$status" -ne 0 ] || fail "no display: exit status 0"
[ "$called" = no ] || fail "no display: installing or building started"
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "no display: not one line: $said"
case "$said" in
*desktop*xvfb-run*) ;;
*) fail "no display: the line names neither a desktop session nor xvfb-run: $said" ;;
esac

for display in DISPLAY=:7 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=vnc; do
    run "$display"
    [ "$called" = yes ] || fail "$display: stopped before the dependency step: $said"
done

[ "$failures" -eq 0 ] && echo "run.sh display check: ok"
exit "$failures"
