#!/usr/bin/env bash
# Installs what is missing and makes the Debian package build/drn2_<version>_amd64.deb,
# building only what the package ships (no tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --for package deb
ls -l build/drn2_*_amd64.deb
