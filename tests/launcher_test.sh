#!/usr/bin/env bash
# The launcher drn2-start picks the lesson folder: the teacher's folder from
# PREFIX/etc/drn2/drn2.conf, else DRN2 in the student's documents with the
# current settings file. A stand-in drn2 records where and how it was started;
# a stand-in drn2-config records the window a student is shown when the folder
# cannot be prepared.
# usage: launcher_test.sh PATH/TO/drn2-start WORK-FOLDER
set -uo pipefail
launcher=$1 work=$2
failures=0 passed=0
# Some checks run as another user (nobody), who must reach the work folder; a
# build folder under /root (mode 700) is out of reach, so then the work is
# done in a folder of its own.
if [[ $(id -u) -eq 0 ]] && ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$(dirname "$work")"; then
  reachable=$(mktemp -d "${TMPDIR:-/tmp}/drn2-launcher-XXXXXX")
  chmod 755 "$reachable"
  trap 'rm -rf "$reachable"' EXIT
  work=$reachable/launcher
fi

# A fresh installation under $work/prefix with a stand-in lesson and a home.
fresh() {
  rm -rf "$work"
  mkdir -p "$work/prefix/bin" "$work/prefix/share/drn2" "$work/home" "$work/fakebin" "$work/rec"
  chmod 1777 "$work/rec"  # what the stand-ins record, also when started as another user
  cp "$launcher" "$work/prefix/bin/drn2-start"
  cat > "$work/prefix/bin/drn2" <<'STUB'
#!/bin/sh
printf '%s\n%s\n' "$PWD" "$#" > "$STARTED"
printf 'report' > otgovori@drn2.bg 2>/dev/null || true
STUB
  cat > "$work/prefix/bin/drn2-config" <<'STUB'
#!/bin/sh
[ "$1" = notice ] && printf '%s\n' "$2" > "$NOTICE"
STUB
  chmod +x "$work/prefix/bin/drn2-start" "$work/prefix/bin/drn2" "$work/prefix/bin/drn2-config"
  printf 'default settings' > "$work/prefix/share/drn2/DRN2.UFG"
  documents ""
}
documents() { printf '#!/bin/sh\necho "%s"\n' "$1" > "$work/fakebin/xdg-user-dir"; chmod +x "$work/fakebin/xdg-user-dir"; }
teacher_conf() { mkdir -p "$work/prefix/etc/drn2"; printf '%s\n' "$@" > "$work/prefix/etc/drn2/drn2.conf"; }
start() {  # start [PREFIX-COMMAND...]: as the student, on a display (unless the prefix command changes that)
  rm -f "$work/rec/started" "$work/rec/notice"
  HOME=$work/home STARTED=$work/rec/started NOTICE=$work/rec/notice DISPLAY=:h13 PATH=$work/fakebin:/usr/bin:/bin \
    "$@" "$work/prefix/bin/drn2-start" > "$work/out" 2>&1
}
# Runs as an ordinary user when the tests run as root (root may write anywhere).
as_student() {
  if [[ $(id -u) -eq 0 ]]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
student_name() { as_student id -un; }
check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAIL: $name"; cat "$work/out"; fi
}
started_in() { [[ -f $work/rec/started && $(sed -n 1p "$work/rec/started") == "$1" && $(sed -n 2p "$work/rec/started") == 0 ]]; }
not_started() { [[ ! -e $work/rec/started ]]; }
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

# The teacher names the folder: ~ and %u expanded, created, and given the
# class's settings (the teacher's, else the installed default), refreshed
# whenever they differ.
fresh; teacher_conf "# folder = /nowhere" "  folder =  ~/класове/%u/урок  "
start; check "teacher folder" started_in "$work/home/класове/$(id -un)/урок"
check "teacher folder gets the default settings" same "$work/prefix/share/drn2/DRN2.UFG" "$work/home/класове/$(id -un)/урок/DRN2.UFG"
printf 'class settings' > "$work/prefix/etc/drn2/DRN2.UFG"
start; check "teacher folder gets the class settings" same "$work/prefix/etc/drn2/DRN2.UFG" "$work/home/класове/$(id -un)/урок/DRN2.UFG"
check "no window when all is well" [ ! -e "$work/rec/notice" ]

# A class folder with one folder per student (%u) under a parent every
# student may write to (mode 1777), as the guide prepares it.
fresh; mkdir -p "$work/class"; chmod 1777 "$work/class"; chmod 755 "$work" "$work/prefix" "$work/home"
teacher_conf "folder = $work/class/%u"; printf 'class settings' > "$work/prefix/etc/drn2/DRN2.UFG"
start as_student; check "class folder per student" started_in "$work/class/$(student_name)"
check "class folder gets the class settings" same "$work/prefix/etc/drn2/DRN2.UFG" "$work/class/$(student_name)/DRN2.UFG"

# A commented line alone leaves the default.
fresh; teacher_conf "#folder = /nowhere"; start; check "comment ignored" started_in "$work/home/DRN2"

# A folder that is not a full path, cannot be made or written stops with a
# message on stderr and in a window the student sees.
told() {  # told WHAT: the window says the lesson cannot start, why, and whom to tell
  [[ -f $work/rec/notice ]] && grep -q "^Урокът „Работа с матрици“ не може да започне:$" "$work/rec/notice" &&
    grep -qF -- "$1" "$work/rec/notice" && grep -q "^Моля, кажете на учителя.$" "$work/rec/notice"
}
fresh; teacher_conf "folder = klas"; start; status=$?
check "relative folder refused" [ "$status" -ne 0 ]; check "relative: lesson not started" not_started
check "relative: message names the file" grep -q "drn2.conf" "$work/out"
check "relative: the student is told" told "трябва да е пълен път: klas"
fresh; touch "$work/home/file"; teacher_conf "folder = $work/home/file/klas"; start; status=$?
check "uncreatable folder refused" [ "$status" -ne 0 ]; check "uncreatable: lesson not started" not_started
check "file in the way: the student is told" told "папката на урока $work/home/file/klas не може да бъде създадена"
# A parent folder only its owner may write to (root's, say): no folder per student.
fresh; mkdir -p "$work/class"; chmod 755 "$work" "$work/prefix" "$work/home" "$work/class"
teacher_conf "folder = $work/class/%u"
start as_student; status=$?
check "locked parent refused" [ "$status" -ne 0 ]; check "locked parent: lesson not started" not_started
check "locked parent: the student is told" told "папката на урока $work/class/$(student_name) не може да бъде създадена"
# The student's folder exists, is the student's, but the student may not write into it.
mkdir -p "$work/class/$(student_name)"; chmod 555 "$work/class/$(student_name)"
[[ $(id -u) -eq 0 ]] && chown 65534:65534 "$work/class/$(student_name)"
start as_student; status=$?
check "folder without rights refused" [ "$status" -ne 0 ]; check "no rights: lesson not started" not_started
check "no rights: the student is told" told "няма право за запис в папката на урока $work/class/$(student_name)"
# A full quota (a file size limit below the settings' 600 bytes): the
# settings cannot be copied, the student is told, nothing starts.
fresh; head -c 600 /dev/zero > "$work/prefix/share/drn2/DRN2.UFG"
start prlimit --fsize=599; status=$?
check "full quota refused" [ "$status" -ne 0 ]; check "full quota: lesson not started" not_started
check "full quota: the student is told" told "файлът с настройките DRN2.UFG не може да бъде записан"
check "full quota: no copy left aside" [ -z "$(ls -A "$work/home/DRN2")" ]
# Without a display the message goes to stderr only.
fresh; teacher_conf "folder = klas"
start env -u DISPLAY -u WAYLAND_DISPLAY
check "no display: no window" [ ! -e "$work/rec/notice" ]; check "no display: stderr" grep -q "пълен път" "$work/out"

# A student's folder must be the student's own: a classmate who made it
# first, or made it writable by everyone, does not get the student's work.
# Real accounts of the base system stand for students (lp, mail) and a
# teacher (uucp in the group staff) when the tests run as root.
as() {  # as USER [GROUP] COMMAND...: runs COMMAND as that account (and in that group)
  local user=$1; shift; local groups=--clear-groups
  if getent group "$1" > /dev/null; then groups=--groups=$(getent group "$1" | cut -d: -f3); shift; fi
  setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" "$groups" "$@"
}
works() { "$@" > /dev/null 2>&1; }
fails() { ! "$@" > /dev/null 2>&1; }
refused() {  # refused WHAT: not started, and the student was told WHAT
  [[ ! -e $work/rec/started ]] && told "$1"
}
class_of_students() {  # a parent every student may write to (mode 1777), with the class settings
  fresh; mkdir -p "$work/class"; chmod 1777 "$work/class"; chmod 755 "$work" "$work/prefix" "$work/home"
  teacher_conf "folder = $work/class/%u" "$@"; printf 'class settings' > "$work/prefix/etc/drn2/DRN2.UFG"
}
if [[ $(id -u) -eq 0 ]]; then
  class_of_students
  as lp mkdir -m 777 "$work/class/mail"  # lp makes mail's folder before mail's first lesson
  start as mail; check "take-over: refused" refused "папката на урока $work/class/mail не е на mail, а на lp"
  check "take-over: the settings not copied into it" [ ! -e "$work/class/mail/DRN2.UFG" ]
  as lp rmdir "$work/class/mail"; as mail mkdir -m 777 "$work/class/mail"  # her own, open to all
  start as mail; check "open to everyone: refused" refused "в папката на урока $work/class/mail могат да пишат и други потребители (права 777)"
  as mail chmod 770 "$work/class/mail"; chgrp users "$work/class/mail"  # a group shared with classmates
  start as mail; check "open to a shared group: refused" refused "могат да пишат и други потребители (права 770)"
  as lp ln -s "$work/class/lp" "$work/class/news"; as lp mkdir "$work/class/lp"
  start as news; check "a classmate's link: refused" refused "папката на урока $work/class/news не е на news, а на lp"
  # A folder the launcher makes is the student's and no one else writes into it.
  start as lp; check "own folder made: started" started_in "$work/class/lp"
  rm "$work/class/news"; start as news sh -c 'umask 000; exec "$@"' sh; check "umask 000: started" started_in "$work/class/news"
  check "umask 000: folder not writable by others" [ "$(stat -c %a "$work/class/news")" = 755 ]

  # The settings in force are the class's at every start: an edited or
  # replaced copy in the student's own folder does not survive to the lesson.
  printf 'loosened' > "$work/class/lp/DRN2.UFG"
  start as lp; check "edited copy replaced" same "$work/prefix/etc/drn2/DRN2.UFG" "$work/class/lp/DRN2.UFG"
  rm "$work/class/lp/DRN2.UFG"; mkdir "$work/class/lp/DRN2.UFG"
  start as lp; check "a folder in the settings' place: refused" refused "файлът с настройките DRN2.UFG не може да бъде записан"

  # The teachers' group: folders made mode 750 in the group, the lesson's
  # files readable by the teachers; a classmate reads nothing.
  fresh; mkdir -p "$work/class"; chgrp staff "$work/class"; chmod 3773 "$work/class"
  chmod 755 "$work" "$work/prefix" "$work/home"
  teacher_conf "folder = $work/class/%u" "teachers = staff"; printf 'class settings' > "$work/prefix/etc/drn2/DRN2.UFG"
  for student in lp mail; do
    start as "$student" sh -c 'umask 077; exec "$@"' sh
    check "teachers: $student started" started_in "$work/class/$student"
    check "teachers: $student's folder 750 in the group" [ "$(stat -c '%U %G %a' "$work/class/$student" | sed 's/ 2750$/ 750/')" = "$student staff 750" ]
  done
  check "teachers: the teacher lists the class" works as uucp staff ls "$work/class/lp" "$work/class/mail"
  check "teachers: the teacher reads a report" works as uucp staff cat "$work/class/lp/otgovori@drn2.bg"
  check "teachers: a classmate cannot list the class" fails as mail ls "$work/class"
  check "teachers: a classmate cannot read a report" fails as mail cat "$work/class/lp/otgovori@drn2.bg"
  check "teachers: a classmate cannot enter a folder" fails as mail ls "$work/class/lp"
  # A folder made before, open to others, is closed at the next start.
  mkdir -m 755 "$work/class/news"; chown news:staff "$work/class/news"; chmod 755 "$work/class/news"
  start as news; check "teachers: older folder started" started_in "$work/class/news"
  check "teachers: older folder closed to others" [ "$(stat -c %a "$work/class/news")" = 750 ]
  # Not in the group and not able to join it: refused, the teacher told why.
  mkdir "$work/class/uucp"; chown uucp:uucp "$work/class/uucp"; chmod 700 "$work/class/uucp"
  start as uucp; check "teachers: folder of another group refused" refused "не е на групата на учителите staff"
  teacher_conf "folder = $work/class/%u" "teachers = няма-такава-група"
  start as lp; check "teachers: unknown group refused" refused "групата на учителите няма-такава-група"
  # Without a class folder the group has nothing to read: the student's own
  # folder in the home is left as it is.
  teacher_conf "teachers = staff"; mkdir -p "$work/home/DRN2"; chown lp:lp "$work/home/DRN2"; chmod 755 "$work/home/DRN2"
  start as lp; check "teachers without a class folder: started" started_in "$work/home/DRN2"
  check "teachers without a class folder: folder left alone" [ "$(stat -c '%G %a' "$work/home/DRN2")" = "lp 755" ]
else
  echo "launcher: the checks with several accounts need root; not run"
fi

echo "launcher: $passed checks passed, $failures failed"
((failures == 0))
