#!/usr/bin/env bash
# Builds the Qt that the Windows programs are linked with, from Debian's own
# source package, and packs it as
#   build-qt-windows/qt-6.4.2-mingw-w64-x86_64-static.tar.xz
# which tools/windows/build.sh then takes. About 35 minutes of two cores and
# 6 GB of disk; run it once per machine (a maintainer's step; CI uses a ready
# archive).
#
# What it makes: Qt 6.4.2 (Core, Gui, Widgets, Test) as static libraries for
# x86_64-w64-mingw32 (POSIX threads) with the Windows platform plugin, the
# Windows, WindowsVista and Fusion styles and the JPEG, GIF and ICO image
# plugins; relocatable (qt.toolchain.cmake finds the cross toolchain file
# beside itself). Debian's patches (the security fixes debian/patches/cve-*
# among them) are applied by apt-get source.
#
# Needs, as root on Debian 12:
#   a deb-src line for bookworm main, e.g. /etc/apt/sources.list.d/debian-src.sources:
#       Types: deb-src
#       URIs: <the same mirror as the deb lines in /etc/apt/sources.list(.d)>
#       Suites: bookworm
#       Components: main
#   then: apt-get update
#   apt-get install g++-mingw-w64-x86-64-posix qt6-base-dev ninja-build cmake dpkg-dev xz-utils
#     (qt6-base-dev gives the host tools moc, rcc and uic of the same version)
set -euo pipefail
cd "$(dirname "$0")/../.."
version=6.4.2+dfsg-10
work=$PWD/build-qt-windows
prefix=$work/qt6-mingw-static
archive=$work/qt-6.4.2-mingw-w64-x86_64-static.tar.xz

host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
[[ $host_qt == 6.4.2* ]] || { echo "qt6-base-dev 6.4.2 (the host tools) is needed, found '${host_qt:-none}'" >&2; exit 1; }
command -v x86_64-w64-mingw32-g++-posix >/dev/null || { echo "g++-mingw-w64-x86-64-posix is needed" >&2; exit 1; }

mkdir -p "$work"
cd "$work"
source=$(find . -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)
if [[ -z $source ]]; then
  if ! apt-get source "qt6-base=$version"; then
    echo "apt-get source failed: is there a deb-src line for bookworm main (see the head of this script)?" >&2
    exit 1
  fi
  source=$(find . -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)
fi

# The cross toolchain, installed into the prefix so that it travels with it.
toolchain=$work/mingw-w64-x86_64.cmake
cat >"$toolchain" <<'CMAKE'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
CMAKE

# FEATURE_dynamicgl=OFF is needed with OpenGL off: 6.4.2's Windows platform
# plugin does not compile otherwise.
cmake -S "$source" -B qtbase-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_dynamicgl=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_optimize_size=ON
ninja -C qtbase-build
rm -rf "$prefix"
ninja -C qtbase-build install

# Relocatable: the toolchain file lives in the prefix, and qt.toolchain.cmake
# loads it relative to itself instead of by this machine's absolute path.
cp "$toolchain" "$prefix/lib/cmake/mingw-w64-x86_64.cmake"
sed -i "s|\"$toolchain\"|\"\${CMAKE_CURRENT_LIST_DIR}/../mingw-w64-x86_64.cmake\"|" \
  "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
grep -q 'CMAKE_CURRENT_LIST_DIR}/../mingw-w64-x86_64.cmake' "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ||
  { echo "qt.toolchain.cmake does not name the toolchain file as expected; edit it by hand" >&2; exit 1; }

tar -cJf "$archive" -C "$work" qt6-mingw-static
echo "Ready: $archive (tools/windows/build.sh takes it from here)"
