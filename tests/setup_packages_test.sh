#!/usr/bin/env bash
# tools/setup.sh asks apt for clang's version only where its list names a
# package after it (the test group): the run command's first window on a fresh
# machine does not wait for apt-cache. Every package counts as installed
# (stand-ins for dpkg-query, apt-cache and apt-get on PATH), so the script
# installs and builds nothing.
# usage: setup_packages_test.sh SOURCE-FOLDER WORK-FOLDER
set -uo pipefail
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
failures=0
cat >"$work/bin/dpkg-query" <<'SHIM'
#!/bin/sh
case "$*" in *Depends*) echo dpkg-query >>"$ASKED"; exit 1 ;; esac  # clang is not installed
echo "install ok installed"
SHIM
cat >"$work/bin/apt-cache" <<'SHIM'
#!/bin/sh
echo apt-cache >>"$ASKED"
echo "  Depends: clang-19"
SHIM
cat >"$work/bin/apt-get" <<'SHIM'
#!/bin/sh
echo "apt-get $*" >>"$ASKED.apt-get"
exit 1
SHIM
chmod +x "$work"/bin/*
# purpose, and whether clang's version is asked for
for row in "run no" "package no" "windows no" "test yes"; do
  read -r purpose asks <<<"$row"
  asked=$work/asked-$purpose
  : >"$asked"
  ASKED=$asked PATH=$work/bin:$PATH bash "$source/tools/setup.sh" --for "$purpose" --no-build >"$work/out-$purpose" 2>&1
  status=$?
  got=$([[ -s $asked ]] && echo yes || echo no)
  if ((status != 0)) || [[ $got != "$asks" || -e $asked.apt-get ]]; then
    failures=$((failures + 1))
    echo "FAIL: --for $purpose: status $status, clang's version asked: $got (expected $asks)" \
      "$(cat "$asked.apt-get" 2>/dev/null)"
    cat "$work/out-$purpose"
  fi
done
((failures == 0)) && echo "setup.sh: clang's version asked only for the test group"
exit $((failures > 0))
