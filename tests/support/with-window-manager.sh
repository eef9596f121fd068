#!/bin/sh
# Runs a command on the X display $DISPLAY with the openbox window manager managing it, as a
# user's desktop does: windows get frames, are placed, raised and focused by the manager, and
# their first pictures come after the manager has mapped them.
# Usage: with-window-manager COMMAND [ARG...]
set -eu
ready=$(mktemp -u "${TMPDIR:-/tmp}/vizo-wm.XXXXXX")
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
waited=0
while [ ! -e "$ready" ]; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$waited" -ge 300 ]; then
    echo "with-window-manager: openbox did not start" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done
rm -f "$ready"
status=0
"$@" || status=$?
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
exit "$status"
