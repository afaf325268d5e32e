#!/usr/bin/env bash
# Installs what the lesson needs to build and test (Debian 12 packages) and
# configures and builds it into build/: the targets given as arguments, or
# everything. Run as root to install; otherwise prints the one apt-get line
# that is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev
          fonts-liberation fonts-dejavu-core xvfb
          bubblewrap  # the sandbox of the automatic program check (drn2-config)
          librsvg2-bin dpkg-dev desktop-file-utils lintian
          clang libclang-rt-14-dev)  # sanitizer and fuzzer builds (tools/sanitize.sh)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Install them as root with:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
(($#)) && targets=(--target "$@")
cmake --build build -j"$(nproc)" "${targets[@]}"
