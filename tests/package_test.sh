#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what a school
# computer gets: the programs, both menu entries, every icon size, the
# documents and ready settings, the control fields; desktop-file-validate and
# lintian must find no error.
# usage: package_test.sh BUILD-FOLDER WORK-FOLDER SOURCE-FOLDER VERSION
set -uo pipefail
build=$1 work=$2 source=$3 version=$4
failures=0 passed=0
lacks() { ! grep -q "$1" <<< "$2"; }
check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAIL: $name"; fi
}

rm -rf "$work" && mkdir -p "$work"
if ! (cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1
fi
deb=$(echo "$work"/drn2_"$version"_*.deb)
[[ -f $deb ]] || { ls "$work"; echo "FAIL: no package drn2_${version}_*.deb"; exit 1; }
dpkg-deb -c "$deb" > "$work/contents"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

# Contents.
expected=(usr/bin/drn2 usr/bin/drn2-config usr/bin/drn2-start
          usr/share/applications/drn2.desktop usr/share/applications/drn2-config.desktop
          usr/share/icons/hicolor/scalable/apps/drn2.svg
          usr/share/drn2/DRN2.UFG usr/share/drn2/settings/demo-classroom/DRN2.settings
          usr/share/doc/drn2/README.md usr/share/doc/drn2/configuration-file.md
          usr/share/doc/drn2/installation.md usr/share/doc/drn2/copyright usr/share/doc/drn2/changelog.gz)
[[ -f $source/docs/teachers-guide.md ]] && expected+=(usr/share/doc/drn2/teachers-guide.md)
shopt -s nullglob
for settings in "$source"/tools/*.settings "$source"/tools/*/*.settings; do
  expected+=("usr/share/drn2/settings/${settings#"$source"/tools/}")
done
shopt -u nullglob
for room in guided-lesson self-study test-no-hints; do
  expected+=("usr/share/drn2/classrooms/$room/DRN2.UFG" "usr/share/drn2/classrooms/$room/DRN2.settings")
done
sizes=(16 22 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/drn2.png"); done
for f in "${expected[@]}"; do check "contains $f" grep -q " \./$f\$" "$work/contents"; done
for f in drn2 drn2-config drn2-start; do check "$f executable" [ -x "$root/usr/bin/$f" ]; done
all_root() { ! awk '$2 != "root/root"' "$work/contents" | grep -q .; }
check "files owned by root" all_root
check "settings file of 600 bytes" [ "$(stat -c %s "$root/usr/share/drn2/DRN2.UFG")" -eq 600 ]
for room in guided-lesson self-study test-no-hints; do
  check "ready classroom $room as built" cmp -s "$build/classroom/$room/DRN2.UFG" "$root/usr/share/drn2/classrooms/$room/DRN2.UFG"
done

# Each PNG has the size its folder names (width and height from the header).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for s in "${sizes[@]}"; do
  check "icon ${s}x${s}" [ "$(png_size "$root/usr/share/icons/hicolor/${s}x${s}/apps/drn2.png")" = "${s}x${s}" ]
done

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "version" [ "$(field Version)" = "$version" ]
# The system's Qt by the name of its package (Debian 13: libqt6core6t64).
qt_package() {
  local name
  name=$(dpkg-query -S "*/$1" 2>/dev/null | awk -F: 'NR == 1 {print $1}')
  echo "${name:-$2}"
}
for dep in "$(qt_package libQt6Widgets.so.6 libqt6widgets6)" "$(qt_package libQt6Core.so.6 libqt6core6)" \
           libc6 qt6-qpa-plugins qt6-translations-l10n; do
  check "depends on $dep" grep -q "\b$dep\b" <<< "$(field Depends)"
done
for rec in g++ bubblewrap; do
  check "recommends $rec" grep -q "$rec" <<< "$(field Recommends)"
done
check "recommends a bubblewrap that can forbid user namespaces" grep -qF "bubblewrap (>= 0.8)" <<< "$(field Recommends)"
check "English description" grep -q "two-dimensional arrays" <<< "$(field Description)"
check "Bulgarian description" grep -q "двумерни масиви" <<< "$(field Description)"

# Menu entries.
apps=$root/usr/share/applications
for entry in "$apps"/drn2.desktop "$apps"/drn2-config.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1); status=$?
  [[ -z $out ]] || echo "$out"
  check "desktop-file-validate $(basename "$entry")" [ "$status" -eq 0 ]
  check "no error in $(basename "$entry")" lacks "error:" "$out"
done
check "lesson entry starts the launcher" grep -qx "Exec=drn2-start" "$apps/drn2.desktop"
check "settings entry starts drn2-config" grep -qx "Exec=drn2-config" "$apps/drn2-config.desktop"
check "settings entry named режим Настройка" grep -q "^Name=.*режим Настройка" "$apps/drn2-config.desktop"

# lintian: no error (warnings and notes are printed, not failed on).
lintian --fail-on error --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1; status=$?
grep -v "running with root privileges" "$work/lintian.log"
check "lintian finds no error" [ "$status" -eq 0 ]

echo "package: $passed checks passed, $failures failed"
((failures == 0))
