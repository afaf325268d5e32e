#!/usr/bin/env bash
# Builds the Windows programs (tools/windows/build.sh) and checks them under
# Wine on a private Xvfb: the core tests as a Windows program (with D: a
# CD-ROM, N: a writable network drive, F: a removable disk, \\server\home a
# share; then, in a private mount namespace, a full and a read-only disk and
# a read-only network drive), drn2.exe in a copy of the demo classroom on the
# network drive H: (the lesson window's caption, "Изход" -> "Да" writes the
# report in Windows-1251 with CR LF; killed by taskkill /F after typing, the
# answer comes back at the next start), drn2-config.exe check against the
# Linux tool (with the Windows rule of the class's settings), paths with
# backslashes in drn2-config.exe's class view and messages, and in a console
# (readable Bulgarian, a Cyrillic file name under a Latin code page); the MSI
# (silent install, the Start-menu lesson with the class's settings, an upgrade
# to a newer version and an uninstall that keep the teacher's DRN2.UFG and the
# admin's drn2.conf). Needs the Linux build (build/drn2, build/drn2-config) and
# root for the mount namespace. Wine's prefix lives in build-windows/wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
if [[ ${1:-} != --under-xvfb ]]; then
  bash tools/setup.sh --for test drn2 drn2-config  # the Linux programs, to compare with
  bash tools/windows/build.sh core_tests
  exec bash tools/with-xvfb.sh bash "$0" --under-xvfb
fi

build=$repo/build-windows
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe="
work=$build/wine-work
trap '"$wineserver" -k 2>/dev/null || true' EXIT
fail() {
  echo "tools/windows/test.sh: FAILED: $*" >&2
  if command -v import >/dev/null; then import -window root "$work/failure.png" && echo "screen: $work/failure.png" >&2; fi
  exit 1
}

# Waits up to 60 s for a condition (a command), checking every 0.2 s.
wait_for() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.2; done
  return 1
}

# The prefix: made once; the lesson's fonts map to the metric-compatible
# Liberation fonts that Wine finds on this machine (Windows has the real ones).
if [[ ! -f $WINEPREFIX/.drn2-ready ]]; then
  rm -rf "$WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial' /d 'Liberation Sans' /f >/dev/null
  touch "$WINEPREFIX/.drn2-ready"
fi
rm -rf "$work"
mkdir -p "$work"/{cdrom,network,removable,full,readonly,home,readonly-network}
drives=$WINEPREFIX/dosdevices
for d in d:cdrom:cdrom n:network:network f:floppy:removable h:network:home r:network:readonly-network; do
  IFS=: read -r letter type folder <<<"$d"
  ln -sfn "$work/$folder" "$drives/$letter:"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "$type" /f >/dev/null
done
# Wine names a share \\server\share by dosdevices/unc/server/share.
mkdir -p "$drives/unc/server"
ln -sfn "$work/network" "$drives/unc/server/home"
# The drive types are read when the server starts: the server ends on its own
# (-w), so that it saves the registry first (killed, a new prefix may lose them).
"$wineserver" -w

echo "== Core tests (Windows program under Wine)"
(cd "$build" && "$wine" tests/core_tests.exe --gtest_brief=1 --gtest_filter=-WindowsMedia.*) ||
  fail "core tests under Wine"

echo "== A full disk and a read-only disk (private mount namespace)"
"$wineserver" -k 2>/dev/null || true  # the namespace needs its own server
ln -sfn "$work/full" "$drives/x:"
ln -sfn "$work/readonly" "$drives/y:"
DRN2_FULL_DRIVE=X: DRN2_READONLY_DRIVE=Y: DRN2_READONLY_NETWORK_DRIVE=R: unshare -m bash -euc '
  mount -t tmpfs -o size=64k tmpfs "$1/full"
  mount -t tmpfs -o size=64k tmpfs "$1/readonly"
  for d in full readonly; do printf "previous answer" >"$1/$d/DRN2_01.TXT"; done
  dd if=/dev/zero of="$1/full/filler" bs=4k 2>/dev/null || true
  mount -o remount,ro "$1/readonly"
  mount -t tmpfs -o ro,size=64k tmpfs "$1/readonly-network"
  cd "$2" && "$3" tests/core_tests.exe --gtest_brief=1 --gtest_filter=WindowsMedia.*
  status=$?
  "$4" -k || true
  exit $status' _ "$work" "$build" "$wine" "$wineserver" || fail "full and read-only disks under Wine"

echo "== drn2.exe in a copy of the demo classroom on the network drive H:"
cp -r "$build/demo" "$work/demo-linux"
cp -r "$build/demo" "$work/home/demo"
# The caption the Linux lesson shows, for comparison.
(cd "$work/demo-linux" && QT_QPA_PLATFORM=xcb exec "$repo/build/drn2") >/dev/null 2>&1 &
linux_pid=$!
linux_window() { xdotool search --onlyvisible --class '^drn2$' 2>/dev/null | head -n1; }
wait_for eval '[[ -n $(linux_window) ]]' || fail "the Linux lesson (build/drn2) showed no window"
expected=$(xdotool getwindowname "$(linux_window)")
kill "$linux_pid"
wait "$linux_pid" || true
[[ -n $expected ]] || fail "the Linux lesson window has no caption"

lesson_exe="Z:${build//\//\\}\\drn2.exe"
# Starts the command "$@" in the background in the folder $1; its output goes
# to $work/$2.log and, when it ends, its exit status to $work/$2.status (the
# status of a killed program too: errexit is off in the background shell).
start_program() {
  local folder=$1 name=$2
  shift 2
  (set +e; cd "$folder" && "$@" >"$work/$name.log" 2>&1; echo $? >"$work/$name.status") &
}
start_program "$work" drn2 "$wine" start /wait /d 'H:\demo' "$lesson_exe"
# The shown window of a program (class "$2", default drn2.exe) whose caption
# matches the pattern $1.
wine_window() {
  local w
  for w in $(xdotool search --onlyvisible --class "^${2:-drn2\.exe}\$" 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == $1 ]] && { echo "$w"; return; }
  done
}
# A window found twice, half a second apart (Wine may map a window anew
# while it is being framed and fitted to the screen).
settled() {
  local first
  first=$("$@")
  [[ -n $first ]] || return 0
  sleep 0.5
  [[ $("$@") == "$first" ]] && echo "$first"
}
# Waits for the window that the function $1 finds to settle, and prints it.
await_window() {
  local finder=$1 found
  wait_for eval 'found=$(settled "$finder"); [[ -n $found ]]' && echo "$found"
}
# Sets WIDTH and HEIGHT to the size of the window $1.
size_of() {
  local geometry X Y SCREEN WINDOW
  geometry=$(xdotool getwindowgeometry --shell "$1") && eval "$geometry" ||
    fail "the window $1 went away before it could be measured"
}
# A click of "Да", the left one of a question box's two buttons, on its last
# row (keys are not used: the box keeps the focus on "Не").
press_yes() {
  local WIDTH HEIGHT
  size_of "$1"
  xdotool mousemove --window "$1" $((WIDTH * 27 / 100)) $((HEIGHT - 22)) mousedown 1 sleep 0.15 mouseup 1
}
lesson_window() { wine_window "$expected"; }
window=$(await_window lesson_window) ||
  fail "no window captioned '$expected' (drn2.exe log: $(cat "$work/drn2.log"))"
echo "lesson window: $(xdotool getwindowname "$window")"
# "Изход" is the first command of the menu bar; its question is answered "Да".
question() { wine_window 'Електронен урок'; }
# Answers "Изход" -> "Да" in the lesson window $1.
end_lesson() {
  xdotool windowfocus --sync "$1"
  xdotool key --delay 150 F10 Return
  local box
  box=$(await_window question) || fail "\"Изход\" asked nothing"
  press_yes "$box"
}
end_lesson "$window"
wait_for test -s "$work/drn2.status" || fail "drn2.exe did not end after \"Изход\" -> \"Да\""
[[ $(cat "$work/drn2.status") == 0 ]] || fail "drn2.exe ended with $(cat "$work/drn2.status")"
report=$work/home/demo/otgovori@drn2.bg
[[ -f $report ]] || fail "no report otgovori@drn2.bg"
expected_report=$(printf 'Има въведен текст по следните задачи:\r\n' | iconv -f UTF-8 -t WINDOWS-1251 | od -An -tx1)
[[ $(od -An -tx1 "$report") == "$expected_report" ]] ||
  fail "the report is not the Windows-1251, CR LF text expected: $(od -c "$report" | head)"

echo "== drn2.exe killed by taskkill /F: the typed answer comes back at the next start"
# A frozen computer: the answer typed into task 1 is in DRN2.recovery a few
# seconds after the last key, and survives the lesson being killed.
cp -r "$build/demo" "$work/killed"
start_program "$work/killed" killed "$wine" "$build/drn2.exe"
window=$(await_window lesson_window) || fail "no lesson window to kill (drn2.exe log: $(cat "$work/killed.log"))"
# "Задачи/Речник" is the fourth command of the menu bar; it shows task 1.
xdotool windowfocus --sync "$window"
xdotool key --delay 150 F10 Right Right Right Return
tasks_window() { wine_window 'Kavro - задачи + речник*'; }
tasks=$(await_window tasks_window) || fail "\"Задачи/Речник\" showed no tasks window"
xdotool windowfocus --sync "$tasks"
# The answer box fills the width of the window at 75 %..93 % of its height.
size_of "$tasks"
xdotool mousemove --window "$tasks" $((WIDTH / 2)) $((HEIGHT * 84 / 100)) mousedown 1 sleep 0.15 mouseup 1
xdotool type --delay 120 'int a[3][4];'
typed_kept() { [[ -f $work/killed/DRN2.recovery ]] && grep -q 'int a\[3\]\[4\];' "$work/killed/DRN2.recovery"; }
wait_for typed_kept || fail "the typed answer is not in DRN2.recovery (drn2.exe log: $(cat "$work/killed.log"))"
"$wine" taskkill /F /IM drn2.exe >/dev/null 2>&1 || fail "taskkill /F /IM drn2.exe failed"
wait_for test -s "$work/killed.status" || fail "drn2.exe still runs after taskkill /F"
[[ ! -e $work/killed/otgovori@drn2.bg ]] || fail "a killed lesson wrote its report"
typed_kept || fail "DRN2.recovery lost the answer when drn2.exe was killed"
rm -f "$work/killed.status"
start_program "$work/killed" killed "$wine" "$build/drn2.exe"
# Before the lesson window: message 10, whose one button closes it.
box=$(await_window question) || fail "the next start said nothing about the restored answers"
xdotool windowfocus --sync "$box"
xdotool key --delay 150 Return
window=$(await_window lesson_window) || fail "no lesson window after the restored answers' message"
end_lesson "$window"
wait_for test -s "$work/killed.status" || fail "the restarted drn2.exe did not end after \"Изход\" -> \"Да\""
expected_report=$(printf 'Има въведен текст по следните задачи:\r\nЗадача  1\r\nint a[3][4];\r\n' |
  iconv -f UTF-8 -t WINDOWS-1251 | od -An -tx1)
[[ $(od -An -tx1 "$work/killed/otgovori@drn2.bg") == "$expected_report" ]] ||
  fail "the report after the restart lacks the restored answer: $(od -c "$work/killed/otgovori@drn2.bg" | head)"
[[ ! -e $work/killed/DRN2.recovery ]] || fail "DRN2.recovery stayed after a normal end with the report"

echo "== drn2-config.exe check gives the Linux tool's answer"
for ufg in "$work/home/demo/DRN2.UFG" "$repo/tools/windows/test.sh"; do
  cp "$ufg" "$work/check.UFG"
  linux_status=0; "$repo/build/drn2-config" check "$work/check.UFG" >"$work/check-linux.txt" 2>&1 || linux_status=$?
  windows_status=0
  (cd "$work" && "$wine" "$build/drn2-config.exe" check check.UFG) >"$work/check-windows.txt" 2>&1 || windows_status=$?
  # The folder, as each system names it, is one difference allowed; the
  # other is the rule of the class's settings, each system's own (the Linux
  # launcher's under ETC/drn2, the Windows Start-menu lesson's under
  # %ProgramData%), on the second line of both.
  sed -i 's/\r$//' "$work/check-linux.txt" "$work/check-windows.txt"
  if grep -q '^Настройките на класа са ' "$work/check-linux.txt"; then
    [[ $(sed -n 2p "$work/check-linux.txt") == 'Настройките на класа са '*'(drn2-start)'* ]] ||
      fail "the Linux check has no rule of the class's settings on its second line"
    windows_rule="Настройките на класа са C:\\ProgramData\\DRN2\\DRN2.UFG: урок, пуснат от менюто „Старт“ („Работа с матрици“), ги получава в папката на ученика при всяко пускане на мястото на DRN2.UFG, който е там (без тях — Z:${build//\//\\}\\DRN2.UFG)."
    [[ $(sed -n 2p "$work/check-windows.txt") == "$windows_rule" ]] ||
      fail "drn2-config.exe check: expected on its second line \"$windows_rule\", got \"$(sed -n 2p "$work/check-windows.txt")\""
    sed -i 2d "$work/check-linux.txt" "$work/check-windows.txt"
  fi
  LINUX_FOLDER=$work WINDOWS_FOLDER="Z:${work//\//\\}" perl -pi -e \
    's/\Q$ENV{LINUX_FOLDER}\E|\Q$ENV{WINDOWS_FOLDER}\E/FOLDER/g; s#FOLDER[/\\]##g' \
    "$work/check-linux.txt" "$work/check-windows.txt"
  [[ $linux_status == "$windows_status" ]] || fail "check exit $windows_status under Wine, $linux_status on Linux"
  diff "$work/check-linux.txt" "$work/check-windows.txt" || fail "drn2-config check answers differ (above)"
done
echo "== drn2-config.exe class: paths as Windows writes them"
# A class folder with one student's answer and another's damaged report.
mkdir -p "$work/class/ivan" "$work/class/petar"
printf 'int main() {}' >"$work/class/ivan/DRN2_01.TXT"
printf 'not a report' >"$work/class/petar/otgovori@drn2.bg"
(cd "$work" && "$wine" "$build/drn2-config.exe" class table class) >"$work/class-table.txt" 2>&1 || true
(cd "$work" && "$wine" "$build/drn2-config.exe" class export class --html class.html) >/dev/null 2>&1 ||
  fail "drn2-config.exe class export wrote no page"
for out in class-table.txt class.html; do
  grep -qF 'class\petar\otgovori@drn2.bg: не е отчет на урока' "$work/$out" ||
    fail "$out does not name the damaged report class\\petar\\otgovori@drn2.bg: $(grep -a petar "$work/$out" | head -n3)"
  ! grep -q 'class/' "$work/$out" || fail "$out shows a path with /: $(grep -a 'class/' "$work/$out" | head -n3)"
done
# The tool's messages name a path given with / as Windows writes it.
mkdir -p "$work/sub"
printf 'short' >"$work/sub/short.UFG"
for call in 'print sub/short.UFG|sub\short.UFG не е конфигурационен файл от 600 байта' \
            'write sub/none.settings sub/out.UFG|sub\none.settings не може да бъде прочетен' \
            'class export class --csv sub/missing/class.csv|sub\missing\class.csv не може да бъде записан'; do
  IFS='|' read -r args expected <<<"$call"
  # shellcheck disable=SC2086
  said=$(cd "$work" && "$wine" "$build/drn2-config.exe" $args 2>&1 | tr -d '\r' || true)
  grep -qF "$expected" <<<"$said" || fail "drn2-config.exe $args: expected \"$expected\", got: $said"
done

echo "== drn2-config.exe in a console: readable Bulgarian, a Cyrillic name under a Latin code page"
# This machine's locale gives Wine the code pages of the United States (1252,
# 437); `script` gives the tool a terminal, which Wine makes its console.
cp "$build/demo/DRN2.UFG" "$work/клас.UFG"
expected_line=$(LC_ALL=C.UTF-8 "$repo/build/drn2-config" check "$work/клас.UFG" 2>&1 | head -n1)
[[ -n $expected_line ]] || fail "the Linux drn2-config check printed nothing"
(cd "$work" && LC_ALL=C.UTF-8 timeout 60 script -qec "'$wine' '$build/drn2-config.exe' check клас.UFG" /dev/null) \
  </dev/null >"$work/console.txt" 2>&1 || true
grep -qF "$expected_line" "$work/console.txt" ||
  fail "drn2-config.exe check in a console: expected \"$expected_line\", got: $(head -c 300 "$work/console.txt")"

echo "== drn2-config.exe without arguments opens \"Режим Настройка\" (Windows has no DISPLAY)"
tool="Z:${build//\//\\}\\drn2-config.exe"
(cd "$work/home/demo" && "$wine" cmd /c "set DISPLAY=&& set WAYLAND_DISPLAY=&& set QT_QPA_PLATFORM=&& $tool" \
  >"$work/settings.log" 2>&1) &
settings_window() { wine_window 'Режим Настройка*' 'drn2-config\.exe'; }
await_window settings_window >/dev/null || fail "no settings window: $(head -n3 "$work/settings.log")"

echo "== drn2-<version>.msi: silent install, the Start-menu lesson with the class's settings, silent uninstall"
"$wineserver" -k 2>/dev/null || true
msi=$(ls "$build"/drn2-*.msi)
msi_windows="Z:${msi//\//\\}"
program_files="$WINEPREFIX/drive_c/Program Files/DRN2"
# Wine puts the Start menu of all users into the user's profile.
menu_folder() { find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/DRN2' -type d 2>/dev/null | head -n1; }
class_folder="$WINEPREFIX/drive_c/ProgramData/DRN2"
# What earlier runs installed into this prefix goes first (each build is a
# product of its own).
installed_products() {
  "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } /DisplayName +REG_SZ +DRN2/ { sub(/.*\\/, "", key); print key }'
}
for product in $(installed_products); do "$wine" msiexec /x "$product" /qn >/dev/null 2>&1 || true; done
rm -rf "$program_files" "$(menu_folder)" "$class_folder"
"$wine" msiexec /i "$msi_windows" /qn >"$work/msi-install.log" 2>&1 || fail "msiexec /i /qn: $(tail -n3 "$work/msi-install.log")"
for f in drn2.exe drn2-config.exe drn2-start.exe DRN2.UFG; do
  [[ -f "$program_files/$f" ]] || fail "the installer put no $f into Program Files\\DRN2"
done
menu=$(menu_folder)
[[ -n $menu ]] || fail "the installer made no Start-menu folder DRN2"
for entry in "Работа с матрици" "Режим Настройка"; do
  [[ -f "$menu/$entry.lnk" ]] || fail "no Start-menu entry \"$entry\" (menu: $(ls "$menu" 2>&1))"
done
[[ $(installed_products | wc -l) == 1 ]] || fail "not one uninstall entry named DRN2: $(installed_products)"
# The folder of the class's settings gets its rights from the installer:
# only administrators change it (Wine's msiexec does not apply them).
expected_rights=$(sed -n 's/^#define DRN2_CLASS_FOLDER_SDDL L"\(.*\)"$/\1/p' "$repo/packaging/windows/lesson_folder.h")
[[ -n $expected_rights ]] || fail "no DRN2_CLASS_FOLDER_SDDL in packaging/windows/lesson_folder.h"
msiinfo export "$msi" MsiLockPermissionsEx | tr -d '\r' |
  grep -qxF "$(printf 'ClassFolderRights\tCLASSDIR\tCreateFolder\t%s\t' "$expected_rights")" ||
  fail "the installer does not give the class's folder its rights: $(msiinfo export "$msi" MsiLockPermissionsEx 2>&1)"
# The teacher saves the class's settings as the settings window does
# (written aside, renamed into place); the admin puts the students' folders
# on the home drive.
"$repo/build/drn2-config" print "$build/classroom/guided-lesson/DRN2.UFG" >"$work/class.settings"
"$wine" "$program_files/drn2-config.exe" write "Z:${work//\//\\}\\class.settings" 'C:\ProgramData\DRN2\DRN2.UFG' ||
  fail "drn2-config.exe write could not save the class's settings"
cmp "$class_folder/DRN2.UFG" "$build/classroom/guided-lesson/DRN2.UFG" || fail "drn2-config.exe write saved other settings"
printf 'folder = H:\\%%USERNAME%%\\DRN2\r\n' >"$class_folder/drn2.conf"
cp "$class_folder/DRN2.UFG" "$work/teacher.UFG"
cp "$class_folder/drn2.conf" "$work/admin.conf"
# Whether the teacher's settings and the admin's drn2.conf are as they saved them.
kept() {
  cmp -s "$class_folder/DRN2.UFG" "$work/teacher.UFG" && cmp -s "$class_folder/drn2.conf" "$work/admin.conf" ||
    fail "$1 changed or removed the class's settings or drn2.conf: $(ls -l "$class_folder" 2>&1)"
}
"$wine" "$program_files/drn2-start.exe" >"$work/start.log" 2>&1 &
student_folder() { find "$work/home" -mindepth 2 -maxdepth 2 -type d -name DRN2 | head -n1; }
wait_for eval 'student=$(student_folder); [[ -n $student && -f $student/DRN2.UFG ]]' ||
  fail "the Start-menu lesson made no folder H:\\USER\\DRN2 ($(cat "$work/start.log"))"
cmp "$student/DRN2.UFG" "$class_folder/DRN2.UFG" || fail "the student's folder did not get the class's settings"
start_window() { wine_window 'Kavro - *'; }
window=$(await_window start_window) || fail "the Start-menu lesson showed no window"
echo "lesson window: $(xdotool getwindowname "$window")"
end_lesson "$window"
wait_for test -f "$student/otgovori@drn2.bg" || fail "the Start-menu lesson wrote no report in $student"
"$wineserver" -w
kept "the Start-menu lesson"

echo "== A newer version installed over it, then removed: the class's settings and drn2.conf stay"
# The same installer as the product of a higher version.
upgrade=$work/drn2-upgrade.msi
cp "$msi" "$upgrade"
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')
for update in \
    "UPDATE \`Property\` SET \`Value\` = '{6F0B3C1D-2E4A-4B5C-8D9E-0A1B2C3D4E5F}' WHERE \`Property\` = 'ProductCode'" \
    "UPDATE \`Property\` SET \`Value\` = '99.0' WHERE \`Property\` = 'ProductVersion'" \
    "DELETE FROM \`Upgrade\` WHERE \`Attributes\` = 1" \
    "DELETE FROM \`Upgrade\` WHERE \`Attributes\` = 2" \
    "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '99.0', 1, 'WIX_UPGRADE_DETECTED')" \
    "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '99.0', 2, 'WIX_DOWNGRADE_DETECTED')"; do
  msibuild "$upgrade" -q "$update" || fail "msibuild could not make the newer installer: $update"
done
"$wine" msiexec /i "Z:${upgrade//\//\\}" /qn >"$work/msi-upgrade.log" 2>&1 ||
  fail "msiexec /i (the newer version) /qn: $(tail -n3 "$work/msi-upgrade.log")"
"$wineserver" -w
[[ $(installed_products | wc -l) == 1 ]] || fail "after the upgrade not one uninstall entry named DRN2: $(installed_products)"
[[ -f $program_files/drn2.exe ]] || fail "the upgrade left no drn2.exe in Program Files\\DRN2"
kept "the upgrade"
"$wine" msiexec /x "Z:${upgrade//\//\\}" /qn >"$work/msi-remove.log" 2>&1 || fail "msiexec /x /qn: $(tail -n3 "$work/msi-remove.log")"
"$wineserver" -w
[[ ! -e $program_files/drn2.exe && -z $(menu_folder) && -z $(installed_products) ]] ||
  fail "the uninstall left the programs, the menu entries or the uninstall entry"
kept "the uninstall"


echo "Windows programs under Wine: all checks passed"
