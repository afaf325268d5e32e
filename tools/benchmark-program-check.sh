#!/usr/bin/env bash
# Checks a generated class of 25 students x 15 tasks end to end in the
# sandbox and prints how long it took (it should be well within a minute on
# two cores). Usage: bash tools/benchmark-program-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target program_check_benchmark >/dev/null
echo "cores: $(nproc)"
build/tools/program-check-benchmark/program_check_benchmark teacher_tool/check/solutions
