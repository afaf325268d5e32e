#!/usr/bin/env bash
# Installs and builds only what running needs and starts the lesson in the demo
# classroom build/demo, whose DRN2.UFG opens every material. Each run starts
# the classroom clean: the previous run's answer files and report are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: set DISPLAY (or WAYLAND_DISPLAY) to show the lesson." >&2
  exit 1
fi
bash tools/setup.sh --for run drn2 demo-classroom
cd build/demo
find . -mindepth 1 -maxdepth 1 ! -name DRN2.UFG -exec rm -rf -- {} +
exec ../drn2
