#!/usr/bin/env bash
# Prints the tree a screen reader (Orca) reads of the running lesson through
# AT-SPI: each object's role, name, value and description, by depth, and
# which has the focus. The lesson of the demo classroom runs on a private
# Xvfb under openbox with its own session bus; the tree is printed at the
# start, in the tasks window, while a plan point's time runs and once it has
# run out (its ribbons). Needs at-spi2-core, python3-pyatspi and dbus, which
# tools/setup.sh installs for the tests, and the system's python3.
#   tools/accessible-tree.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target drn2 demo-classroom >/dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp build/demo/DRN2.UFG "$folder/"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
WINDOW_MANAGER=openbox bash tools/with-xvfb.sh dbus-run-session -- /usr/bin/python3 tools/accessible_tree.py "$PWD/build/drn2" "$folder"
