#!/usr/bin/env bash
# Installs the Debian packages (Debian 12 or 13) that one purpose needs, then
# configures build/ and builds the targets given as arguments (none: all).
#   tools/setup.sh [--for run|package|windows|test] [--no-build] [target...]
# run      build and run the lesson and drn2-config (tools/run.sh)
# package  run's, and what makes the Debian package (tools/package.sh)
# windows  run's, and the cross compiler of the Windows programs (tools/windows/build.sh)
# test     all of them, and what the tests need (tools/test.sh); the default
# Run as root to install; otherwise it prints the one apt-get line needed.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=test build=yes
while [[ ${1:-} == --* ]]; do
  case $1 in
    --for) purpose=${2:?--for needs run, package, windows or test}; shift 2 ;;
    --no-build) build=no; shift ;;
    *) echo "tools/setup.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

# The one list: each line says what its packages are for. CLANG stands for
# the major version of the clang that the system has or offers.
package_list="
run      cmake g++ make ninja-build qt6-base-dev qt6-translations-l10n libgl-dev
run      fonts-liberation fonts-dejavu-core
run      bubblewrap                          # the sandbox of drn2-config's program check
package  dpkg-dev file librsvg2-bin          # cpack -G DEB (dpkg-shlibdeps, file) and the icons
windows  g++-mingw-w64-x86-64-posix zip librsvg2-bin ccache
windows  xz-utils                            # unpacks Qt for Windows (Debian 13's base system lacks it)
windows  wixl msitools                       # the installer for schools (tools/windows/build.sh: wixl, msibuild)
test     libgtest-dev xvfb openbox x11-utils xdotool
test     desktop-file-utils lintian          # the package's checks
test     libxdamage1                         # the start-up benchmark watches the screen being drawn
test     clang libclang-rt-CLANG-dev         # sanitizer and fuzzer builds (tools/sanitize.sh)
test     wine64                              # the Windows programs under Wine (tools/windows/test.sh)
test     at-spi2-core python3-pyatspi dbus   # the tree a screen reader reads (tools/accessible-tree.sh)
test     imagemagick                         # a screenshot where a check under Wine fails (tools/windows/test.sh)
test     linux-perf                          # the CPU time of the program check benchmark
"
case $purpose in
  run) groups=" run " ;;
  package) groups=" run package " ;;
  windows) groups=" run windows " ;;
  test) groups=" run package windows test " ;;
  *) echo "tools/setup.sh: --for takes run, package, windows or test, not '$purpose'" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The major version of clang: of the installed clang, else of the one apt offers.
clang_major() {
  { dpkg-query -W -f='${Depends}\n' clang 2>/dev/null || apt-cache depends clang 2>/dev/null || true; } |
    grep -o 'clang-[0-9]\+' | head -n1 | cut -d- -f2
}

wanted_packages() {
  local major=unasked
  sed 's/#.*//' <<<"$package_list" | while read -r group names; do
    [[ -n $group && $groups == *" $group "* ]] || continue
    for name in $names; do
      if [[ $name == *CLANG* ]]; then
        # apt-cache takes a second: asked only where a name needs it.
        [[ $major != unasked ]] || major=$(clang_major)
        [[ -n $major ]] || { echo "UNKNOWN-$name"; continue; }
        name=${name//CLANG/$major}
      fi
      echo "$name"
    done
  done | sort -u
}

missing_packages() {
  local p
  for p in $(wanted_packages); do installed "$p" || echo "$p"; done
}

missing=$(missing_packages)
if [[ -n $missing ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Install them as root with:"
    echo "  apt-get install -y $(echo $missing | sed 's/UNKNOWN-[^ ]*/(after apt-get update: run this script again)/')"
    exit 1
  fi
  apt-get update -qq
  missing=$(missing_packages)  # names that depend on the release are known now
  if grep -q UNKNOWN- <<<"$missing"; then
    echo "tools/setup.sh: apt offers no clang: $(grep UNKNOWN- <<<"$missing")" >&2
    exit 1
  fi
  echo "Installing ($purpose):" $missing
  # Without an fsync per file, which makes unpacking far faster; the price is
  # that a power cut during the install can leave damaged files of these
  # packages (apt-get install --reinstall mends them).
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o Dpkg::Options::=--force-unsafe-io $missing >/dev/null
fi
[[ $build == yes ]] || exit 0

# The tests are configured where their packages are (googletest among them).
testing=()
if [[ $purpose == test ]]; then
  testing=(-DBUILD_TESTING=ON)
elif ! installed libgtest-dev; then
  testing=(-DBUILD_TESTING=OFF)
fi
# Ninja for a new build folder: it compiles a library's sources while the
# libraries it links are still being built, which keeps both cores busy on the
# first build; a folder made earlier keeps its own generator.
generator=()
[[ -f build/CMakeCache.txt ]] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "${testing[@]}" >/dev/null
targets=()
(($#)) && targets=(--target "$@")
cmake --build build -j"$(nproc)" "${targets[@]}"
