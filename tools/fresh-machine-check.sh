#!/usr/bin/env bash
# The README's commands on a fresh machine. Makes a clean Debian root with
# debootstrap (from the archive apt already uses here), copies two clean
# clones of the current commit and ../shared/toolchains into it and, as root
# inside it (bubblewrap, with /tmp as the release has it: on disk for 12, a
# tmpfs for 13), runs:
#   bash tools/run.sh            under an Xvfb; timed until the lesson's first window
#   bash tools/test.sh           in the same clone
#   bash tools/windows/build.sh  in the other clone, from an empty build folder
# It prints each command's time and exit status; the logs stay in the work folder.
# Slow (tens of minutes of two cores) and needs root and the network.
#   tools/fresh-machine-check.sh [12|13]    (default 12)
# DRN2_FRESH_WORK: the work folder (default /var/tmp/drn2-fresh-debian<N>);
# DRN2_FRESH_STEPS: which commands (default "run test windows").
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
release=${1:-12}
case $release in
  12) suite=bookworm tmp_args=() ;;
  13) suite=trixie tmp_args=(--perms 1777 --tmpfs /tmp) ;;  # Debian 13 mounts /tmp as a tmpfs
  *) echo "usage: $0 [12|13]" >&2; exit 2 ;;
esac
steps=${DRN2_FRESH_STEPS:-run test windows}
work=${DRN2_FRESH_WORK:-/var/tmp/drn2-fresh-debian$release}
root=$work/root
log=$work/check.log
[[ $(id -u) -eq 0 ]] || { echo "$0: needs root (debootstrap, bubblewrap as root)" >&2; exit 1; }

commit=$(git rev-parse HEAD)
[[ -z $(git status --porcelain --untracked-files=no) ]] ||
  echo "note: uncommitted changes are not checked; the check takes commit $commit"
shared=$repo/../shared
[[ -d $shared/toolchains ]] || shared=$(git rev-parse --path-format=absolute --git-common-dir)/../../shared
[[ -d $shared/toolchains ]] || { echo "$0: no ../shared/toolchains beside the repository" >&2; exit 1; }

for tool in debootstrap bwrap; do
  command -v "$tool" >/dev/null && continue
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap bubblewrap >/dev/null
  break
done
# The Debian archive apt uses on this machine.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' |
  grep -v -- '-security' | grep -m1 '/debian/$' || true)
mirror=${mirror:-http://deb.debian.org/debian/}

rm -rf "$work"
mkdir -p "$work"
exec > >(tee "$log") 2>&1
echo "Fresh-machine check of $commit on Debian $release ($suite) from $mirror; logs in $work"
elapsed() { echo "$(( $(date +%s%N) / 1000000 - $1 ))" | awk '{printf "%.1f", $1 / 1000}'; }

start=$(( $(date +%s%N) / 1000000 ))
# git: the user's clone has it, and the Windows zip packs the sources with it.
status=0
debootstrap --include=git,ca-certificates "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || status=$?
echo "debootstrap $suite: status $status, $(elapsed "$start") s"
((status == 0)) || { tail -n 20 "$work/debootstrap.log"; exit 1; }

git clone -q --no-local "$repo" "$root/root/drn2"
git -C "$root/root/drn2" checkout -q --detach "$commit"
git clone -q --no-local "$repo" "$root/root/drn2-windows"
git -C "$root/root/drn2-windows" checkout -q --detach "$commit"
mkdir -p "$root/root/shared"
cp -r "$shared/toolchains" "$root/root/shared/"
mkdir -p "$root/root/logs"
cp "$repo/tools/fresh-machine-inside.sh" "$root/root/fresh-machine-inside.sh"

# As root inside the new system; its own /tmp (on disk, or a tmpfs for 13).
bwrap --bind "$root" / --dev /dev --proc /proc --ro-bind /sys /sys \
  --ro-bind /etc/resolv.conf /etc/resolv.conf "${tmp_args[@]}" \
  --cap-add ALL --die-with-parent --clearenv \
  --setenv HOME /root --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  --setenv LANG C.UTF-8 --setenv TERM dumb \
  bash /root/fresh-machine-inside.sh "$steps" || status=$?
cp -r "$root/root/logs" "$work/"
echo "Fresh-machine check on Debian $release: $( ((status == 0)) && echo PASSED || echo "FAILED ($status)"), total $(elapsed "$start") s; logs in $work/logs"
exit "$status"
