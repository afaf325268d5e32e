#!/usr/bin/env bash
# The teachers' guide followed word for word on a fresh installation: its
# commands for the class's settings are run as written (with this test's
# prefix for /usr and /etc), the class folder is prepared and drn2.conf
# written as installation.md says, and three students start the lesson from
# the menu's launcher. Each lesson must find the teacher's preset in force,
# also after a student loosened the copy in their own folder; the teacher's
# account reads the class, a classmate does not.
# A stand-in lesson records what the lesson would make of the DRN2.UFG in its
# folder (drn2-config check) and leaves a report as the lesson does.
# usage: teachers_guide_test.sh BUILD-FOLDER SOURCE-FOLDER WORK-FOLDER
set -uo pipefail
build=$1 source=$2 work=$3
failures=0 passed=0
check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAIL: $name"; fi
}
fails() { ! "$@" > /dev/null 2>&1; }

rm -rf "$work" && mkdir -p "$work" && chmod 755 "$work"
# The students' and the teacher's accounts must reach the installation: when
# a folder above the build is closed to them (a clone in root's home), the
# installation goes into a folder of its own in /var/tmp instead.
if (($(id -u) == 0)) && ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$work"; then
  work=$(mktemp -d /var/tmp/drn2-guide.XXXXXX) && chmod 755 "$work"
  trap 'rm -rf "$work"' EXIT
fi
prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1
fi
cat > "$prefix/bin/drn2" <<'STUB'
#!/bin/sh
"$(dirname "$0")/drn2-config" check DRN2.UFG > "$RECORD" 2>&1
printf 'Има въведен текст по следните задачи:\r\nЗадача  2\r\nx=4\r\n' | iconv -f UTF-8 -t WINDOWS-1251 > otgovori@drn2.bg
STUB
chmod 755 "$prefix/bin/drn2"

# Lines of a document's section (from its "## TITLE" to the next "## ").
section() { awk -v title="## $2" '/^## / { on = ($0 == title) } on' "$1"; }
# A documented command with this installation's places.
here() { sed -e "s|/usr/|$prefix/|g" -e "s|/etc/|$prefix/etc/|g" -e "s|/srv/|$work/srv/|g" -e "s|uchiteli|$group|g"; }

guide=$source/docs/teachers-guide.md install_doc=$source/docs/installation.md
steps=$(section "$guide" "Как се пуска урокът в клас" |
        sed -n 's/^ \{4,\}\(sudo \)\{0,1\}\(install .*\|drn2-config .*\)$/\2/p')
check "the guide says how to place the class's settings" grep -q "^install .*/etc/drn2/DRN2.UFG$" <<< "$steps"

as_root=0; [[ $(id -u) -eq 0 ]] && as_root=1
students=(lp mail news) teacher=uucp group=staff  # accounts every Debian system has
((as_root)) || { students=("$(id -un)"); group=""; }
# The class folder and drn2.conf as installation.md gives them.
conf=$(section "$install_doc" "Папката на урока" | sed -n 's/^ \{4\}\(folder\|teachers\) = /&/p')
check "installation.md gives drn2.conf's lines" grep -q "^ *folder = " <<< "$conf"
((as_root)) || conf=$(grep -v teachers <<< "$conf")
mkdir -p "$prefix/etc/drn2"; here <<< "$conf" > "$prefix/etc/drn2/drn2.conf"
prepare=$(section "$install_doc" "Папката на урока" | sed -n 's/^ \{4\}\(mkdir -p \/srv\/.* chmod 3773 .*\)$/\1/p')
check "installation.md prepares the class folder" [ -n "$prepare" ]
if ((as_root)); then
  sh -c "$(here <<< "$prepare")"
else
  mkdir -p "$work/srv/klas10a"
fi
class=$(sed -n 's/^ *folder = \(.*\)\/%u$/\1/p' "$prefix/etc/drn2/drn2.conf")

# The teacher's steps, as root (they say "sudo"); the check must succeed.
while IFS= read -r step; do
  [[ -n $step ]] || continue
  command=$(here <<< "$step" | sed "s|^drn2-config |$prefix/bin/drn2-config |")
  sh -c "$command" > "$work/step.log" 2>&1; status=$?
  check "the guide's step: $step" [ "$status" -eq 0 ]
done <<< "$steps"
preset=$prefix/share/drn2/classrooms/test-no-hints/DRN2.UFG

as() {  # as USER COMMAND...: as that account (the teacher with the teachers' group)
  local user=$1; shift
  if ((!as_root)); then "$@"; return; fi
  local groups=--clear-groups
  [[ $user == "$teacher" ]] && groups=--groups=$(getent group "$group" | cut -d: -f3)
  setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" "$groups" "$@"
}
lesson() {  # lesson STUDENT: started from the menu; what the lesson read into $work/read-STUDENT
  rm -f "$work/read-$1"; : > "$work/read-$1"; chmod 666 "$work/read-$1"
  as "$1" env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work" RECORD="$work/read-$1" "$prefix/bin/drn2-start" > "$work/start.log" 2>&1
}
forbidden() {  # forbidden FILE FLAG...: the lesson uses the file and keeps these flags closed
  local file=$1; shift
  grep -qx "Урокът ще използва файла." "$file" || return 1
  local closed; closed=$(sed -n '/^Забранено:$/,/^[^ ]/p' "$file")
  for flag in "$@"; do grep -q "^  флаг $flag:" <<< "$closed" || return 1; done
}
for student in "${students[@]}"; do
  lesson "$student"
  check "$student: the preset in the student's folder" cmp -s "$preset" "$class/$student/DRN2.UFG"
  check "$student: guidance, solution and dictionary closed" forbidden "$work/read-$student" 4 5 6
done
# A student loosens the copy in their own folder between lessons.
student=${students[0]}
as "$student" cp "$prefix/share/drn2/classrooms/self-study/DRN2.UFG" "$class/$student/DRN2.UFG"
lesson "$student"
check "a loosened copy does not count" forbidden "$work/read-$student" 4 5 6

if ((as_root)); then
  as "$teacher" "$prefix/bin/drn2-config" class table "$class" > "$work/table" 2> "$work/table.err"; status=$?
  check "the teacher reads the class" [ "$status" -eq 0 ]
  for student in "${students[@]}"; do
    check "the teacher sees $student's answer" awk -v s="$student" '$1 == s && $NF == 1 { found = 1 } END { exit !found }' "$work/table"
  done
  check "the teacher is told of nothing unread" [ ! -s "$work/table.err" ]
  check "a classmate reads no other folder" fails as "${students[1]}" cat "$class/$student/otgovori@drn2.bg"
  check "a classmate cannot list the class" fails as "${students[1]}" ls "$class"
fi

echo "teachers' guide: $passed checks passed, $failures failed"
((failures == 0))
