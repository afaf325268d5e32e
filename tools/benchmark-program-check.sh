#!/usr/bin/env bash
# The first check of a generated class (tools/class_generator: 25 students,
# as a class leaves its answers) with `drn2-config class check`, as this
# tree does it and as the commit BEFORE did it: interleaved runs (before,
# now, before, now, …), each with an empty cache folder, so nothing is
# served from verdicts kept earlier. Prints the medians of the wall time and
# of the CPU time of all processes (the sandboxes' too; needs perf from the
# package linux-perf, else only the wall time), their ratios now/before, and
# whether both gave the same verdicts. Then the check's own worst case
# (program_check_benchmark: every student answers all 15 tasks).
#   bash tools/benchmark-program-check.sh [--before REV] [--runs N]
# REV defaults to 9b6cf61, the check before answers that differ only in
# comments were compiled once; it is built into build/benchmark-before-REV.
# On two otherwise idle cores the wall time of a check is about its CPU time / 2.
set -euo pipefail
cd "$(dirname "$0")/.."

before=9b6cf61 runs=3
while [[ $# -gt 0 ]]; do
  case $1 in
    --before) before=${2:?--before needs a commit}; shift 2 ;;
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    *) echo "usage: $0 [--before REV] [--runs N]" >&2; exit 2 ;;
  esac
done

echo "building …"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target drn2-config class_generator program_check_benchmark >/dev/null
old=build/benchmark-before-$(git rev-parse --short "$before")
if [[ ! -x $old/build/drn2-config ]]; then
  rm -rf "$old" && mkdir -p "$old/source"
  git archive "$before" | tar -x -C "$old/source"
  if ! { cmake -S "$old/source" -B "$old/build" -DCMAKE_BUILD_TYPE=Release &&
         cmake --build "$old/build" -j"$(nproc)" --target drn2-config; } >"$old/build.log" 2>&1; then
    tail -n 20 "$old/build.log" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/class_generator "$work/class" --solutions teacher_tool/check/solutions
perf=$(command -v perf || true)
[[ -n $perf ]] && "$perf" stat -x, -e task-clock -o /dev/null -- true 2>/dev/null || perf=

# One first check: appends "WALL CPU" (seconds; CPU "-" without perf) to $work/times.NAME.
check() {
  local name=$1 tool=$2 cache start end cpu=-
  cache=$(mktemp -d "$work/cache.XXXXXX")
  start=$(date +%s.%N)
  if [[ -n $perf ]]; then
    XDG_CACHE_HOME=$cache "$perf" stat -x, -e task-clock -o "$work/perf" -- \
      "$tool" class check "$work/class" >"$work/verdicts.$name" 2>/dev/null || true
    cpu=$(awk -F, '/task-clock/ { printf "%.2f", $1 / 1000 }' "$work/perf")
  else
    XDG_CACHE_HOME=$cache "$tool" class check "$work/class" >"$work/verdicts.$name" 2>/dev/null || true
  fi
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v c="$cpu" 'BEGIN { printf "%.2f %s\n", e - s, c }' >>"$work/times.$name"
  rm -rf "$cache"
}

median() {  # column $1 of file $2
  awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "cores: $(nproc); first check of the generated class, $runs interleaved runs each"
for ((i = 1; i <= runs; ++i)); do
  check before "$old/build/drn2-config"
  check now build/drn2-config
  echo "  run $i: before $(tail -n1 "$work/times.before"), now $(tail -n1 "$work/times.now") (wall s, CPU s)"
done
for column in 1 2; do
  what=$([[ $column == 1 ]] && echo "wall time" || echo "CPU time ")
  b=$(median "$column" "$work/times.before") n=$(median "$column" "$work/times.now")
  if [[ $b == - || $n == - ]]; then
    echo "$what: (perf is not installed)"
  else
    echo "$what: before $b s, now $n s (medians), now/before = $(awk -v n="$n" -v b="$b" 'BEGIN { printf "%.3f", n / b }')"
  fi
done
if cmp -s "$work/verdicts.before" "$work/verdicts.now"; then
  echo "verdicts: the same before and now"
else
  echo "verdicts: DIFFERENT before and now:"
  diff "$work/verdicts.before" "$work/verdicts.now" | head -n 20
fi

echo
build/tools/program-check-benchmark/program_check_benchmark teacher_tool/check/solutions
