#!/usr/bin/env bash
# with_xvfb.sh COMMAND...: runs COMMAND on a fresh Xvfb server of its own, on
# a display number the server picks itself, so that several runs never meet.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (make test installs it)"; exit 1; }
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$tmp/log"; exit 1; }
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
# KALVOR_XVFB tells the tests that this display is theirs, without a window
# manager, so they may open real and fullscreen windows on it.
DISPLAY=:$(tr -d '[:space:]' <"$tmp/display") KALVOR_XVFB=1 "$@"
