#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with a throw-away, unlocked gnome-keyring,
# a private HOME and XDG_RUNTIME_DIR, so tests never touch the user's real keyring.
set -euo pipefail
if [ -z "${LUMORA_IN_KEYRING_SESSION:-}" ]; then
    tmp=$(mktemp -d)
    # Not exec: the shell has to outlive the session to remove the throw-away keyring afterwards.
    trap 'rm -rf "$tmp"' EXIT
    mkdir -p "$tmp/home" "$tmp/run"
    chmod 700 "$tmp/run"
    export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share"
    export LUMORA_IN_KEYRING_SESSION=1
    unset DISPLAY # no X11 autolaunch of another bus
    set +e
    dbus-run-session -- "$0" "$@"
    exit $?
fi
# Inside the session: start the secrets daemon unlocked with a random throw-away password.
eval "$(head -c 24 /dev/urandom | base64 | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
# The daemon detaches and does not always notice the bus going away; stop it by the process that
# owns the secrets service on this private bus.
keyring_pid=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null |
    awk '{print $2}' || true)
set +e
"$@"
status=$?
[ -n "$keyring_pid" ] && kill "$keyring_pid" 2>/dev/null
exit $status
