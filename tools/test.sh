#!/usr/bin/env bash
# Sets up, builds and runs every test. Qt tests run without a display, except
# those labelled xvfb, which start their own Xvfb (tools/with-xvfb.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --for test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The core tests again under the sanitizers, and each fuzzer briefly.
bash tools/sanitize.sh
# The Windows programs, built and checked under Wine (fails when Qt for
# Windows is missing: see tools/windows/build.sh).
bash tools/windows/test.sh
