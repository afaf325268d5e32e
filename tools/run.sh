#!/usr/bin/env bash
# Sets up, builds and starts the lesson in the demo classroom build/demo,
# whose DRN2.UFG opens every material. Answer files and the report land there.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: set DISPLAY (or WAYLAND_DISPLAY) to show the lesson." >&2
  exit 1
fi
bash tools/setup.sh
cd build/demo
exec ../drn2
