#!/usr/bin/env bash
# Prints the prefix of the host's Qt tools (moc, rcc, uic and their CMake
# files) that suit Qt for Windows, which is 6.4.2: /usr when the system's
# qt6-base-dev is 6.4 (Debian 12); otherwise (Debian 13 has Qt 6.8, whose moc
# writes code that 6.4's headers do not compile) Debian 12's qt6-base-dev,
# qt6-base-dev-tools and qmake6 (which their CMake files name), downloaded
# from the archive apt uses here through a private package list and unpacked
# into FOLDER, never installed.
#   tools/windows/host-qt.sh FOLDER
# moc is built by Qt without its libraries; rcc and uic use only QtCore's
# public interface, which a newer QtCore keeps. Each tool is run once here.
set -euo pipefail
folder=${1:?usage: host-qt.sh FOLDER}
version=6.4
suite=bookworm  # the Debian release whose Qt is $version

if [[ ${DRN2_HOST_QT_FETCH:-} != yes &&
      $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) == $version.* ]]; then
  echo /usr
  exit 0
fi

prefix=$folder/usr
if [[ ! -x $prefix/lib/qt6/libexec/moc ]]; then
  mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' |
    grep -v -- '-security' | grep -m1 '/debian/$' || true)
  mirror=${mirror:-http://deb.debian.org/debian/}
  echo "Qt $version's host tools: Debian's $suite packages from $mirror into $folder" >&2
  apt_dir=$folder.apt
  rm -rf "$apt_dir" "$folder"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/debs"
  : >"$apt_dir/status"  # nothing installed: the system's own Qt is no candidate
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$apt_dir/sources.list"
  apt_options=(-qq -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
               -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::status=$apt_dir/status"
               -o APT::Architectures::=amd64 -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update
  (cd "$apt_dir/debs" && apt-get "${apt_options[@]}" download qt6-base-dev qt6-base-dev-tools qmake6 qmake6-bin)
  mkdir -p "$folder.unpacking"
  for deb in "$apt_dir"/debs/*.deb; do dpkg-deb -x "$deb" "$folder.unpacking"; done
  mv "$folder.unpacking" "$folder"
  rm -rf "$apt_dir"
fi

# Each tool runs here and is the version Qt for Windows needs.
for tool in moc rcc uic; do
  if ! reported=$("$prefix/lib/qt6/libexec/$tool" --version 2>&1) || [[ $reported != "$tool $version".* ]]; then
    echo "tools/windows/host-qt.sh: $prefix/lib/qt6/libexec/$tool does not run as Qt $version's $tool: $reported" >&2
    exit 1
  fi
done
echo "$prefix"
