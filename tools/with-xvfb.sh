#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb on a free display number
# (chosen by the server), for the tests that only a real X server can show.
# XVFB_SCREEN sets the screen (default 1280x1024x24); WINDOW_MANAGER=openbox
# runs openbox on it first.
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [[ -s $dir/display ]] && break
  kill -0 "$server" 2>/dev/null || { cat "$dir/log" >&2; exit 1; }
  sleep 0.1
done
[[ -s $dir/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$dir/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
if [[ ${WINDOW_MANAGER:-} == openbox ]]; then
  openbox --sm-disable 2>"$dir/wm.log" &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true; kill "$server" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$dir"' EXIT
  # Ready once it announces itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
fi
"$@"
