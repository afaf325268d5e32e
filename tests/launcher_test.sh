#!/usr/bin/env bash
# The launcher drn2-start picks the lesson folder: the teacher's folder from
# PREFIX/etc/drn2/drn2.conf, else DRN2 in the student's documents with the
# current settings file. A stand-in drn2 records where and how it was started.
# usage: launcher_test.sh PATH/TO/drn2-start WORK-FOLDER
set -uo pipefail
launcher=$1 work=$2
failures=0 passed=0

# A fresh installation under $work/prefix with a stand-in lesson and a home.
fresh() {
  rm -rf "$work"
  mkdir -p "$work/prefix/bin" "$work/prefix/share/drn2" "$work/home" "$work/fakebin"
  cp "$launcher" "$work/prefix/bin/drn2-start"
  cat > "$work/prefix/bin/drn2" <<'STUB'
#!/bin/sh
printf '%s\n%s\n' "$PWD" "$#" > "$STARTED"
STUB
  chmod +x "$work/prefix/bin/drn2-start" "$work/prefix/bin/drn2"
  printf 'default settings' > "$work/prefix/share/drn2/DRN2.UFG"
  documents ""
}
documents() { printf '#!/bin/sh\necho "%s"\n' "$1" > "$work/fakebin/xdg-user-dir"; chmod +x "$work/fakebin/xdg-user-dir"; }
teacher_conf() { mkdir -p "$work/prefix/etc/drn2"; printf '%s\n' "$@" > "$work/prefix/etc/drn2/drn2.conf"; }
start() {
  rm -f "$work/started"
  HOME=$work/home STARTED=$work/started PATH=$work/fakebin:/usr/bin:/bin \
    "$work/prefix/bin/drn2-start" > "$work/out" 2>&1
}
check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAIL: $name"; cat "$work/out"; fi
}
started_in() { [[ -f $work/started && $(sed -n 1p "$work/started") == "$1" && $(sed -n 2p "$work/started") == 0 ]]; }
not_started() { [[ ! -e $work/started ]]; }
same() { cmp -s "$1" "$2"; }

# First start: the folder DRN2 in the documents folder, with the default settings.
fresh; documents "$work/home/Документи"
start; check "documents folder" started_in "$work/home/Документи/DRN2"
check "default settings copied" same "$work/prefix/share/drn2/DRN2.UFG" "$work/home/Документи/DRN2/DRN2.UFG"

# No documents folder known: the home folder's Documents, else the home folder.
fresh; start; check "home fallback" started_in "$work/home/DRN2"
fresh; mkdir "$work/home/Documents"; start; check "Documents fallback" started_in "$work/home/Documents/DRN2"

# The teacher's system-wide settings win and replace a student's older copy;
# a symlink in its place is replaced, its target left alone.
fresh; mkdir -p "$work/prefix/etc/drn2" "$work/home/DRN2"
printf 'teacher settings' > "$work/prefix/etc/drn2/DRN2.UFG"
printf 'old' > "$work/home/DRN2/DRN2.UFG"
start; check "teacher settings replace old copy" same "$work/prefix/etc/drn2/DRN2.UFG" "$work/home/DRN2/DRN2.UFG"
rm "$work/home/DRN2/DRN2.UFG"; printf 'elsewhere' > "$work/home/other"; ln -s "$work/home/other" "$work/home/DRN2/DRN2.UFG"
start; check "symlink replaced" [ ! -L "$work/home/DRN2/DRN2.UFG" ]
check "symlink target untouched" grep -qx elsewhere "$work/home/other"
check "started after replacing symlink" started_in "$work/home/DRN2"

# The teacher names the folder: ~ and %u expanded, created, settings untouched.
fresh; teacher_conf "# folder = /nowhere" "  folder =  ~/класове/%u/урок  "
start; check "teacher folder" started_in "$work/home/класове/$(id -un)/урок"
check "teacher folder gets no copy" [ ! -e "$work/home/класове/$(id -un)/урок/DRN2.UFG" ]

# A commented line alone leaves the default.
fresh; teacher_conf "#folder = /nowhere"; start; check "comment ignored" started_in "$work/home/DRN2"

# A folder that is not a full path, or cannot be made, stops with a message.
fresh; teacher_conf "folder = klas"; start; status=$?
check "relative folder refused" [ "$status" -ne 0 ]; check "relative: lesson not started" not_started
check "relative: message names the file" grep -q "drn2.conf" "$work/out"
fresh; touch "$work/home/file"; teacher_conf "folder = $work/home/file/klas"; start; status=$?
check "uncreatable folder refused" [ "$status" -ne 0 ]; check "uncreatable: lesson not started" not_started

echo "launcher: $passed checks passed, $failures failed"
((failures == 0))
