#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (ASan + UBSan) into build-fuzz/
# and runs each for the given number of seconds (default 60), one after the
# other. Seeds come from tests/fuzz/corpus/<harness>/; what the fuzzer finds
# new goes to build-fuzz/corpus/<harness>/, a failing input to
# build-fuzz/findings/. Exits non-zero when any harness fails.
#   tools/fuzz.sh [seconds] [harness...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
harnesses=("$@")
((${#harnesses[@]})) || harnesses=(config_startup settings_text task_text leading_number)
build=${DRN2_FUZZ_BUILD:-build-fuzz}

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (tools/setup.sh installs it)"; exit 1; }
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRN2_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

# Leaks are checked too; a broken property aborts with its message.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0
for h in "${harnesses[@]}"; do
  work="$build/corpus/$h"
  mkdir -p "$work" "$build/findings"
  echo "== fuzz_$h for ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$h" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$h-" "$work" "tests/fuzz/corpus/$h" 2>"$build/fuzz_$h.log"; then
    status=1
    tail -n 40 "$build/fuzz_$h.log"
  fi
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::new_units_added)' "$build/fuzz_$h.log" || true
done
exit $status
