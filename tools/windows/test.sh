#!/usr/bin/env bash
# Builds the Windows programs (tools/windows/build.sh) and checks them under
# Wine on a private Xvfb: the core tests as a Windows program (with D: a
# CD-ROM, N: a network drive, F: a removable disk; then, in a private mount
# namespace, a full and a read-only disk), drn2.exe in a copy of the demo
# classroom (the lesson window's caption, "Изход" -> "Да" writes the report
# in Windows-1251 with CR LF; killed by taskkill /F after typing, the answer
# comes back at the next start) and drn2-config.exe check against the Linux
# tool. Needs the Linux build (build/drn2, build/drn2-config) and root for
# the mount namespace. Wine's prefix lives in build-windows/wine.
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
mkdir -p "$work"/{cdrom,network,removable,full,readonly}
drives=$WINEPREFIX/dosdevices
for d in d:cdrom n:network f:floppy; do
  letter=${d%%:*}
  type=${d#*:}
  folder=$work/$([[ $type == floppy ]] && echo removable || echo "$type")
  ln -sfn "$folder" "$drives/$letter:"
  "$wine" reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "$type" /f >/dev/null
done
"$wineserver" -k 2>/dev/null || true  # the drive types are read when the server starts

echo "== Core tests (Windows program under Wine)"
(cd "$build" && "$wine" tests/core_tests.exe --gtest_brief=1 --gtest_filter=-WindowsMedia.*) ||
  fail "core tests under Wine"

echo "== A full disk and a read-only disk (private mount namespace)"
"$wineserver" -k 2>/dev/null || true  # the namespace needs its own server
ln -sfn "$work/full" "$drives/x:"
ln -sfn "$work/readonly" "$drives/y:"
DRN2_FULL_DRIVE=X: DRN2_READONLY_DRIVE=Y: unshare -m bash -euc '
  mount -t tmpfs -o size=64k tmpfs "$1/full"
  mount -t tmpfs -o size=64k tmpfs "$1/readonly"
  for d in full readonly; do printf "previous answer" >"$1/$d/DRN2_01.TXT"; done
  dd if=/dev/zero of="$1/full/filler" bs=4k 2>/dev/null || true
  mount -o remount,ro "$1/readonly"
  cd "$2" && "$3" tests/core_tests.exe --gtest_brief=1 --gtest_filter=WindowsMedia.*
  status=$?
  "$4" -k || true
  exit $status' _ "$work" "$build" "$wine" "$wineserver" || fail "full and read-only disks under Wine"

echo "== drn2.exe in a copy of the demo classroom"
cp -r "$build/demo" "$work/demo-linux"
cp -r "$build/demo" "$work/demo"
# The caption the Linux lesson shows, for comparison.
(cd "$work/demo-linux" && QT_QPA_PLATFORM=xcb exec "$repo/build/drn2") >/dev/null 2>&1 &
linux_pid=$!
linux_window() { xdotool search --onlyvisible --class '^drn2$' 2>/dev/null | head -n1; }
wait_for eval '[[ -n $(linux_window) ]]' || fail "the Linux lesson (build/drn2) showed no window"
expected=$(xdotool getwindowname "$(linux_window)")
kill "$linux_pid"
wait "$linux_pid" || true
[[ -n $expected ]] || fail "the Linux lesson window has no caption"

(cd "$work/demo" && "$wine" "$build/drn2.exe" >"$work/drn2.log" 2>&1; echo $? >"$work/drn2.status") &
# The shown window of a program (class "$2", default drn2.exe) whose caption
# matches the pattern $1.
wine_window() {
  local w
  for w in $(xdotool search --onlyvisible --class "^${2:-drn2\.exe}\$" 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == $1 ]] && { echo "$w"; return; }
  done
}
lesson_window() { wine_window "$expected"; }
wait_for eval '[[ -n $(lesson_window) ]]' || fail "no window captioned '$expected' (drn2.exe log: $(cat "$work/drn2.log"))"
window=$(lesson_window)
echo "lesson window: $(xdotool getwindowname "$window")"
# "Изход" is the first command of the menu bar; its question is answered "Да".
question() { wine_window 'Електронен урок'; }
xdotool windowfocus --sync "$window"
xdotool key --delay 150 F10 Return
wait_for eval '[[ -n $(question) ]]' || fail "\"Изход\" asked nothing"
# "Да" is the left one of the box's two buttons, on its last row (keys are
# not used: the box keeps the focus on "Не").
box=$(question)
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH * 27 / 100)) $((HEIGHT - 22)) mousedown 1 sleep 0.15 mouseup 1
wait_for test -s "$work/drn2.status" || fail "drn2.exe did not end after \"Изход\" -> \"Да\""
[[ $(cat "$work/drn2.status") == 0 ]] || fail "drn2.exe ended with $(cat "$work/drn2.status")"
report=$work/demo/otgovori@drn2.bg
[[ -f $report ]] || fail "no report otgovori@drn2.bg"
expected_report=$(printf 'Има въведен текст по следните задачи:\r\n' | iconv -f UTF-8 -t WINDOWS-1251 | od -An -tx1)
[[ $(od -An -tx1 "$report") == "$expected_report" ]] ||
  fail "the report is not the Windows-1251, CR LF text expected: $(od -c "$report" | head)"

echo "== drn2.exe killed by taskkill /F: the typed answer comes back at the next start"
# A frozen computer: the answer typed into task 1 is in DRN2.recovery a few
# seconds after the last key, and survives the lesson being killed.
cp -r "$build/demo" "$work/killed"
(cd "$work/killed" && "$wine" "$build/drn2.exe" >"$work/killed.log" 2>&1; echo $? >"$work/killed.status") &
wait_for eval '[[ -n $(lesson_window) ]]' || fail "no lesson window to kill (drn2.exe log: $(cat "$work/killed.log"))"
window=$(lesson_window)
# "Задачи/Речник" is the fourth command of the menu bar; it shows task 1.
xdotool windowfocus --sync "$window"
xdotool key --delay 150 F10 Right Right Right Return
tasks_window() { wine_window 'Kavro - задачи + речник*'; }
wait_for eval '[[ -n $(tasks_window) ]]' || fail "\"Задачи/Речник\" showed no tasks window"
tasks=$(tasks_window)
xdotool windowfocus --sync "$tasks"
# The answer box fills the width of the window at 75 %..93 % of its height.
eval "$(xdotool getwindowgeometry --shell "$tasks")"
xdotool mousemove --window "$tasks" $((WIDTH / 2)) $((HEIGHT * 84 / 100)) mousedown 1 sleep 0.15 mouseup 1
xdotool type --delay 120 'int a[3][4];'
typed_kept() { [[ -f $work/killed/DRN2.recovery ]] && grep -q 'int a\[3\]\[4\];' "$work/killed/DRN2.recovery"; }
wait_for typed_kept || fail "the typed answer is not in DRN2.recovery (drn2.exe log: $(cat "$work/killed.log"))"
"$wine" taskkill /F /IM drn2.exe >/dev/null 2>&1 || fail "taskkill /F /IM drn2.exe failed"
wait_for test -s "$work/killed.status" || fail "drn2.exe still runs after taskkill /F"
[[ ! -e $work/killed/otgovori@drn2.bg ]] || fail "a killed lesson wrote its report"
typed_kept || fail "DRN2.recovery lost the answer when drn2.exe was killed"
rm -f "$work/killed.status"
(cd "$work/killed" && "$wine" "$build/drn2.exe" >"$work/killed.log" 2>&1; echo $? >"$work/killed.status") &
# Before the lesson window: message 10, whose one button closes it.
wait_for eval '[[ -n $(question) ]]' || fail "the next start said nothing about the restored answers"
box=$(question)
xdotool windowfocus --sync "$box"
xdotool key --delay 150 Return
wait_for eval '[[ -n $(lesson_window) ]]' || fail "no lesson window after the restored answers' message"
xdotool windowfocus --sync "$(lesson_window)"
xdotool key --delay 150 F10 Return
wait_for eval '[[ -n $(question) ]]' || fail "\"Изход\" asked nothing"
box=$(question)
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH * 27 / 100)) $((HEIGHT - 22)) mousedown 1 sleep 0.15 mouseup 1
wait_for test -s "$work/killed.status" || fail "the restarted drn2.exe did not end after \"Изход\" -> \"Да\""
expected_report=$(printf 'Има въведен текст по следните задачи:\r\nЗадача  1\r\nint a[3][4];\r\n' |
  iconv -f UTF-8 -t WINDOWS-1251 | od -An -tx1)
[[ $(od -An -tx1 "$work/killed/otgovori@drn2.bg") == "$expected_report" ]] ||
  fail "the report after the restart lacks the restored answer: $(od -c "$work/killed/otgovori@drn2.bg" | head)"
[[ ! -e $work/killed/DRN2.recovery ]] || fail "DRN2.recovery stayed after a normal end with the report"

echo "== drn2-config.exe check gives the Linux tool's answer"
for ufg in "$work/demo/DRN2.UFG" "$repo/tools/windows/test.sh"; do
  cp "$ufg" "$work/check.UFG"
  linux_status=0; "$repo/build/drn2-config" check "$work/check.UFG" >"$work/check-linux.txt" 2>&1 || linux_status=$?
  windows_status=0
  (cd "$work" && "$wine" "$build/drn2-config.exe" check check.UFG) >"$work/check-windows.txt" 2>&1 || windows_status=$?
  # The folder, as each system names it, is the one difference allowed.
  sed -i 's/\r$//' "$work/check-linux.txt" "$work/check-windows.txt"
  LINUX_FOLDER=$work WINDOWS_FOLDER="Z:${work//\//\\}" perl -pi -e \
    's/\Q$ENV{LINUX_FOLDER}\E|\Q$ENV{WINDOWS_FOLDER}\E/FOLDER/g; s#FOLDER[/\\]##g' \
    "$work/check-linux.txt" "$work/check-windows.txt"
  [[ $linux_status == "$windows_status" ]] || fail "check exit $windows_status under Wine, $linux_status on Linux"
  diff "$work/check-linux.txt" "$work/check-windows.txt" || fail "drn2-config check answers differ (above)"
done
echo "== drn2-config.exe without arguments opens \"Режим Настройка\" (Windows has no DISPLAY)"
tool="Z:${build//\//\\}\\drn2-config.exe"
(cd "$work/demo" && "$wine" cmd /c "set DISPLAY=&& set WAYLAND_DISPLAY=&& set QT_QPA_PLATFORM=&& $tool" \
  >"$work/settings.log" 2>&1) &
settings_window() { wine_window 'Режим Настройка*' 'drn2-config\.exe'; }
wait_for eval '[[ -n $(settings_window) ]]' || fail "no settings window: $(head -n3 "$work/settings.log")"
echo "Windows programs under Wine: all checks passed"
