#!/usr/bin/env bash
# The README's two commands on a fresh Debian release, as a newcomer runs them:
#
#   release-check.sh bookworm|trixie [DIR]
#
# makes a minbase system of that release with debootstrap in DIR (default
# /var/tmp/zh958r-release-RELEASE; it must not exist yet, and must lie outside the clone),
# with only git, make and ca-certificates, clones this repository's HEAD into it and runs, as
# root with an empty environment, `make run` (which must end with the one-line message that
# there is no display) and then `make test`. For each it prints the packages installed, the
# download, the disk used and the time; at the end the sizes of the build folders. The logs stay
# in DIR.log/. A check by hand, as root, taking an hour and several gigabytes: not a test of
# `make test`. Remove DIR afterwards (the logs are kept beside it).
#   JOBS      make's parallel jobs inside (default: all processors)
#   MIRROR    the Debian mirror (default: the first of this system's apt sources)
set -euo pipefail

release=${1:-}
case $release in
bookworm | trixie) ;;
*)
  echo "usage: $0 bookworm|trixie [DIR]" >&2
  exit 2
  ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "$0: apt-get install debootstrap" >&2; exit 1; }

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
root=$(realpath -m "${2:-/var/tmp/zh958r-release-$release}")
case $root/ in
"$repo"/*) echo "$0: $root lies inside the clone" >&2; exit 1 ;;
esac
[ ! -e "$root" ] || { echo "$0: $root exists; the check needs a fresh system" >&2; exit 1; }
logs=$root.log
mkdir -p "$logs"
jobs=${JOBS:-$(nproc)}

mirror=${MIRROR:-}
if [ -z "$mirror" ]; then
  mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' \
    /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /^\[/ { print $2; exit }' \
    /etc/apt/sources.list 2>/dev/null)
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
fi

[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
  echo "note: the check clones HEAD ($(git -C "$repo" rev-parse --short HEAD)); uncommitted changes are not in it"

mounted=()
unmount() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
}
trap unmount EXIT

seconds() { date +%s; }
minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
# What apt and dpkg hold in the system: installed packages; the size of the downloaded archives
# apt keeps (its default); the disk used by everything else.
packages() { chroot "$root" dpkg-query -W -f='${db:Status-Status}\n' | grep -cx installed; }
downloaded() { du -sk "$root/var/cache/apt/archives" | cut -f1; }
disk() { du -skx --exclude=./var/cache/apt/archives "$root" | cut -f1; }
mib() { echo "$(($1 / 1024)) MiB"; }

echo "== $release: debootstrap minbase from $mirror"
start=$(seconds)
debootstrap --variant=minbase --include=git,make,ca-certificates "$release" "$root" "$mirror" \
  >"$logs/debootstrap.log" 2>&1 || { tail -n 20 "$logs/debootstrap.log"; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "   $(minutes $(($(seconds) - start))), $(packages) packages, $(mib "$(disk)") on disk"

for m in proc sys dev dev/pts dev/shm; do
  mkdir -p "$root/$m"
  case $m in
  proc) mount -t proc proc "$root/proc" ;;
  sys) mount -t sysfs sys "$root/sys" ;;
  *) mount --bind "/$m" "$root/$m" ;;
  esac
  mounted+=("$root/$m")
done

git clone -q --no-local "$repo" "$root/root/zh958r"
echo "   cloned $(git -C "$root/root/zh958r" log --oneline -1)"

# step NAME: `make NAME` in the clone with an empty environment, and what it took.
step() {
  local name=$1 p0 d0 s0 t0 status=0
  p0=$(packages) d0=$(downloaded) s0=$(disk) t0=$(seconds)
  echo "== $release: make $name (log: $logs/make-$name.log)"
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root /bin/sh -c "cd /root/zh958r && make $name JOBS=$jobs" >"$logs/make-$name.log" 2>&1 ||
    status=$?
  echo "   exit status $status after $(minutes $(($(seconds) - t0)))"
  echo "   packages installed: $(($(packages) - p0)) (now $(packages))"
  echo "   downloaded: $(mib $(($(downloaded) - d0)))"
  echo "   disk used: $(mib $(($(disk) - s0))) (the system now $(mib "$(disk)"))"
  last_status=$status
}

failed=0
step run
# The program's last words, before make's report of its exit status.
last=$(grep -v '^make: \*\*\*' "$logs/make-run.log" | tail -n 1)
echo "   last line: $last"
if [[ $last != "zh958r: no display"* ]]; then
  echo "   FAIL: make run did not end with the no-display message"
  tail -n 30 "$logs/make-run.log"
  failed=1
fi

step test
if [ "$last_status" -ne 0 ]; then
  echo "   FAIL: make test"
  grep -E '^[0-9]+% tests passed|The following tests FAILED|^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess)' \
    "$logs/make-test.log" || tail -n 30 "$logs/make-test.log"
  failed=1
else
  grep -E '^[0-9]+% tests passed' "$logs/make-test.log"
fi

echo "== $release: build folders"
(cd "$root/root" && du -sh zh958r/build zh958r/build-win zh958r/build-asan .cache/zh958r 2>/dev/null) |
  sed 's/^/   /'
exit $failed
