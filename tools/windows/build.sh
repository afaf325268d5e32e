#!/usr/bin/env bash
# Cross-compiles the lesson for 64-bit Windows on this Debian machine:
# build-windows/drn2.exe, drn2-config.exe and drn2-start.exe (the Start-menu
# entry of the lesson), each one static executable that needs only Windows'
# own DLLs, the zip for schools, build-windows/drn2-<version>-windows.zip,
# and the installer for their admins, build-windows/drn2-<version>.msi (wixl).
# Extra arguments are more targets to build (tools/test.sh adds the Windows
# test programs).
#
# Qt for Windows comes from a ready archive made by tools/windows/build-qt.sh:
# $DRN2_QT_WINDOWS_ARCHIVE, else ../shared/toolchains/ beside this repository,
# else build-qt-windows/ (where build-qt.sh leaves it). It is unpacked once
# into build-windows/qt6-mingw-static.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-windows
archive_name=qt-6.4.2-mingw-w64-x86_64-static.tar.xz
qt=$PWD/$build/qt6-mingw-static
# The packages first: xz unpacks Qt for Windows.
bash tools/setup.sh --for windows --no-build

if [[ ! -f $qt/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
  archive=${DRN2_QT_WINDOWS_ARCHIVE:-}
  if [[ -z $archive ]]; then
    for candidate in ../shared/toolchains/$archive_name build-qt-windows/$archive_name; do
      [[ -f $candidate ]] && { archive=$candidate; break; }
    done
  fi
  if [[ -z $archive || ! -f $archive ]]; then
    cat >&2 <<MSG
tools/windows/build.sh: NO QT FOR WINDOWS. The Windows programs cannot be built.
  Looked for: ${DRN2_QT_WINDOWS_ARCHIVE:-\$DRN2_QT_WINDOWS_ARCHIVE (not set)},
              ../shared/toolchains/$archive_name, build-qt-windows/$archive_name
  Make it with: bash tools/windows/build-qt.sh   (about 35 minutes of two cores)
  or give a ready one: DRN2_QT_WINDOWS_ARCHIVE=/path/to/$archive_name bash tools/windows/build.sh
MSG
    exit 1
  fi
  echo "Unpacking Qt for Windows from $archive"
  mkdir -p "$build"
  rm -rf "$build/qt-unpacking"
  mkdir "$build/qt-unpacking"
  tar -xJf "$archive" -C "$build/qt-unpacking"
  mv "$build/qt-unpacking/qt6-mingw-static" "$qt"
  rmdir "$build/qt-unpacking"
fi

# moc's and rcc's code must suit Qt for Windows' headers: the host tools are
# Qt 6.4's, the system's on Debian 12, Debian 12's unpacked beside the build
# elsewhere (tools/windows/host-qt.sh).
host_qt=$(bash tools/windows/host-qt.sh "$PWD/$build/qt6-host")

# The classrooms' DRN2.UFG files are written at build time by the Linux
# drn2-settings-writer (the Windows programs cannot run here without Wine).
bash tools/setup.sh --for windows drn2-settings-writer

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache} CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# The Windows tests (tools/windows/test.sh) build from googletest's sources,
# which only the test set-up installs; without them the programs build alone.
testing=OFF
dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed" && testing=ON
if [[ ! -f $build/build.ninja ]] || ! grep -qx "BUILD_TESTING:BOOL=$testing" "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH="$host_qt" -DQT_HOST_PATH_CMAKE_DIR="$host_qt/lib/x86_64-linux-gnu/cmake" \
    -DCMAKE_EXE_LINKER_FLAGS="-static -s" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DDRN2_HOST_CONFIG_TOOL="$PWD/build/drn2-settings-writer" >/dev/null
fi
command -v wixl >/dev/null && command -v msibuild >/dev/null ||
  { echo "tools/windows/build.sh: wixl or msibuild is missing (bash tools/setup.sh installs them)" >&2; exit 1; }
cmake --build "$build" --target drn2 drn2-config drn2-start windows-zip windows-msi "$@"

# Only Windows' own DLLs: no MinGW runtime, no Qt DLL beside the programs.
for exe in drn2.exe drn2-config.exe drn2-start.exe; do
  if x86_64-w64-mingw32-objdump -p "$build/$exe" | grep 'DLL Name' |
      grep -viE 'DLL Name: (kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|ws2_32|winmm|imm32|uxtheme|dwmapi|version|shlwapi|userenv|netapi32|mpr|winspool\.drv|authz|setupapi|wtsapi32|d3d9|dxgi|d3d11|dwrite|msvcrt|api-ms-win-[a-z0-9-]+|rpcrt4|secur32|crypt32|bcrypt|ntdll|comctl32|shcore)\.dll$'; then
    echo "tools/windows/build.sh: $exe needs a DLL that Windows does not have (above)" >&2
    exit 1
  fi
done
ls -l "$build"/drn2-*-windows.zip "$build"/drn2-*.msi
