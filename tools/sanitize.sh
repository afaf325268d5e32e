#!/usr/bin/env bash
# The checked run of CI: the core tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz harness for a few seconds.
# With clang both share one build (build-fuzz); without clang the core tests
# are built with g++ into build-sanitize and the fuzzers are skipped.
#   tools/sanitize.sh [fuzz seconds per harness, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

if command -v clang++ >/dev/null; then
  build=build-fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRN2_FUZZ=ON >/dev/null
else
  echo "sanitize.sh: no clang++, so no fuzzing; core tests with g++ sanitizers only"
  build=build-sanitize
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRN2_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target core_tests
echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$build/tests/core_tests" --gtest_brief=1

if [[ $build == build-fuzz ]]; then
  DRN2_FUZZ_BUILD=$build bash tools/fuzz.sh "$seconds"
fi
