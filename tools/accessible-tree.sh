#!/usr/bin/env bash
# Prints the tree a screen reader (Orca) reads of the running lesson through
# AT-SPI: each object's role, name, description and value, by depth. The
# lesson of the demo classroom runs on a private Xvfb with its own session
# bus; the tree is printed at the start, in the tasks window and once a plan
# point's time runs (its ribbons). Needs at-spi2-core, python3-pyatspi, dbus
# (tools/setup.sh installs them for the tests; the
# system's python3, which has pyatspi).
#   tools/accessible-tree.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target drn2 demo-classroom >/dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp build/demo/DRN2.UFG "$folder/"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
bash tools/with-xvfb.sh dbus-run-session -- /usr/bin/python3 tools/accessible_tree.py "$PWD/build/drn2" "$folder"
