#!/usr/bin/env bash
# The part of tools/fresh-machine-check.sh that runs as root inside the fresh
# Debian root: the README's commands, each timed, its output in /root/logs.
#   fresh-machine-inside.sh "run test windows"
set -uo pipefail
steps=" $1 "
logs=/root/logs
failed=0
now() { echo $(( $(date +%s%N) / 1000000 )); }
seconds() { awk -v ms="$(( $(now) - $1 ))" 'BEGIN { printf "%.1f", ms / 1000 }'; }
report() {  # report NAME STATUS START [NOTE]
  echo "$1: status $2, $(seconds "$3") s${4:+, $4}"
  (($2 == 0)) || failed=1
}
echo "Inside: $(. /etc/os-release; echo "$PRETTY_NAME"), /tmp on $(stat -f -c %T /tmp), $(nproc) cores"

if [[ $steps == *" run "* ]]; then
  # The machine's own display (a school computer has one): an Xvfb, and
  # xdotool and xwininfo to see the lesson's window. Not part of the timing.
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    xvfb xdotool x11-utils >"$logs/display-packages.log" 2>&1 || { echo "display packages: failed"; exit 1; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>/root/display 2>"$logs/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [[ -s /root/display ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 /root/display)"

  cd /root/drn2
  start=$(now)
  bash tools/run.sh >"$logs/run.log" 2>&1 &
  lesson=$!  # tools/run.sh ends by exec-ing the lesson
  window=
  for _ in $(seq 36000); do  # at most an hour, every 0.1 s
    window=$(xdotool search --onlyvisible --class '^drn2$' 2>/dev/null | head -n1)
    [[ -n $window ]] && break
    kill -0 "$lesson" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -n $window ]]; then
    report "bash tools/run.sh (to the lesson's first window)" 0 "$start" \
      "window \"$(xdotool getwindowname "$window")\" $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s", $2 " "}')"
    kill "$lesson"
    wait "$lesson" 2>/dev/null
  else
    wait "$lesson"
    report "bash tools/run.sh (no lesson window)" "$(( $? == 0 ? 1 : $? ))" "$start"
    tail -n 30 "$logs/run.log"
  fi
  kill "$xvfb"
  unset DISPLAY
fi

if [[ $steps == *" test "* ]]; then
  cd /root/drn2
  start=$(now)
  timeout --kill-after=60 3h bash tools/test.sh >"$logs/test.log" 2>&1
  status=$?
  report "bash tools/test.sh" "$status" "$start" "$(grep -E 'tests passed|tests failed' "$logs/test.log" | tail -n1)"
  ((status == 0)) || tail -n 40 "$logs/test.log"
fi

if [[ $steps == *" windows "* ]]; then
  cd /root/drn2-windows  # a clean clone: every build folder empty
  start=$(now)
  timeout --kill-after=60 2h bash tools/windows/build.sh >"$logs/windows-build.log" 2>&1
  status=$?
  zip=$(ls build-windows/drn2-*-windows.zip 2>/dev/null)
  [[ $status == 0 && -z $zip ]] && status=1
  report "bash tools/windows/build.sh (clean clone)" "$status" "$start" "${zip:-no zip}"
  ((status == 0)) || tail -n 40 "$logs/windows-build.log"
fi
exit "$failed"
