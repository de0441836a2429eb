#!/usr/bin/env bash
# Runs a command on a private D-Bus session bus on which no service is started on demand: a test
# registers the services it talks to itself, and nothing reaches the user's desktop (its notification
# daemon, its keyring). A private XDG_RUNTIME_DIR goes with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
run=$(mktemp -d)
# Not exec: the shell has to outlive the session to remove the runtime folder afterwards.
trap 'rm -rf "$run"' EXIT
chmod 700 "$run"
export XDG_RUNTIME_DIR="$run"
unset DISPLAY # no X11 autolaunch of another bus
set +e
dbus-run-session --config-file="$here/support/session-bus.conf" -- "$@"
exit $?
