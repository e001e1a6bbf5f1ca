#!/usr/bin/env bash
# How fast the programs start, beside bare windows of the same shape: the Qt program against a
# bare Qt 6 window (menu bar, 30 buttons, 4 labels), and the Windows program under wine against
# a bare Win32 window (menu, 30 buttons). Each start is timed from exec until the X server maps
# the program's top-level window, as an Xlib probe sees it on the root window; the resident
# memory is read one second after the map. The two programs of a pair take turns, the order
# rotated every round, so that the machine's load falls on both alike; the summary gives
# medians, ranges and the ratio of the medians.
#
#   scripts/startup-bench.sh [ROUNDS [qt|wine]]   (default 10 rounds, both pairs; BUILD and
#                                                  WINBUILD as in the Makefile)
#
# The X server runs without a window manager: the program's own window is then the root's child
# whose MapNotify the probe sees, and no window manager's work is added to either program.
set -euo pipefail

rounds=${1:-10}
pairs=${2:-all}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
winbuild=${WINBUILD:-$root/build-win}
[ ! -d "$winbuild" ] || winbuild=$(cd "$winbuild" && pwd) # wine wants an absolute prefix
sources=$root/tests/bench/startup
out=$build/startup-bench
mkdir -p "$out"

cc -O2 -Wall -Wextra -o "$out/map-probe" "$sources/map-probe.c" -lX11
# shellcheck disable=SC2046 # pkg-config gives separate words
g++ -O2 -fPIC -o "$out/bare-qt" "$sources/bare-qt.cpp" $(pkg-config --cflags --libs Qt6Widgets)

programs=()
if [ "$pairs" != wine ]; then
  programs+=("qt:$build/shell-qt/zh958r" "qt-bare:$out/bare-qt")
fi
wine_exe=$winbuild/shell-win32/zh958r.exe
if [ "$pairs" = qt ]; then
  :
elif [ -f "$wine_exe" ] && command -v wine >/dev/null && command -v x86_64-w64-mingw32-g++ >/dev/null; then
  x86_64-w64-mingw32-g++ -O2 -municode -mwindows -static -o "$out/bare-win32.exe" \
    "$sources/bare-win32.cpp"
  # The program as both Windows packages hold it, without the debugging sections the build
  # tree's copy keeps: wine reads a section into memory when its place in the file is not
  # aligned to a page, so whether those 4 MB counted in the memory figure varied by build.
  x86_64-w64-mingw32-strip --strip-all -o "$out/zh958r.exe" "$wine_exe"
  programs+=("wine:$out/zh958r.exe" "wine-bare:$out/bare-win32.exe")
else
  echo "no zh958r.exe in $winbuild or no wine: the Windows program is left out"
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
  fi
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

if [[ " ${programs[*]}" == *" wine:"* ]]; then
  # A prefix of its own, and its server kept running, so that every start finds wine as
  # warm as the last one did.
  export ZH958R_WINEPREFIX=$winbuild/wineprefix-bench WINEPREFIX=$winbuild/wineprefix-bench
  "$root/cmake/wine-run.sh" --version >/dev/null
  # A server still running for the prefix cannot be made persistent (wineserver -p then ends
  # the script with status 2 and no word): the one that has just made the prefix lingers for
  # seconds and is waited for; one left persistent by an earlier run is ended.
  timeout 10 wineserver -w || { wineserver -k && wineserver -w; }
  wineserver -p
fi

# start NAME PATH: one timed start, as "NAME map_ms rss_kib private_kib".
start() {
  local name=$1 path=$2 line
  if [[ $name == wine* ]]; then
    line=$("$out/map-probe" "$root/cmake/wine-run.sh" "$path" 2>/dev/null)
  else
    line=$("$out/map-probe" "$path" 2>/dev/null)
  fi
  sed -E "s/^map_ms=([0-9.]+) rss_kib=([0-9-]+) private_kib=([0-9-]+).*/$name \1 \2 \3/" <<<"$line"
}

# sitting NAME:PATH...: the programs on an X server of their own, taking turns, the order
# rotated every round. Each pair gets a fresh server: a Qt program leaves a session bus on
# its display, and after it the Windows program started markedly slower than on a fresh one.
sitting() {
  local programs=("$@") n=$# round i p
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$work/display")"
  # One start of each first, untimed: the first start fills the file cache and wine's prefix.
  for p in "${programs[@]}"; do
    start "${p%%:*}" "${p#*:}" >/dev/null
  done
  for round in $(seq 0 $((rounds - 1))); do
    for i in $(seq 0 $((n - 1))); do
      p=${programs[$(((i + round) % n))]}
      start "${p%%:*}" "${p#*:}" >>"$work/results"
    done
  done
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  : >"$work/display"
}

: >"$work/results"
for ((pair = 0; pair < ${#programs[@]}; pair += 2)); do
  sitting "${programs[@]:pair:2}"
done

python3 - "$work/results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, ms, rss, private = line.split()
    rows.setdefault(name, []).append((float(ms), int(rss), int(private)))
def summary(name):
    r = rows[name]
    ms = [x[0] for x in r]
    return (statistics.median(ms), min(ms), max(ms),
            statistics.median(x[1] for x in r) / 1024, statistics.median(x[2] for x in r) / 1024, len(r))
print(f"{'program':<10} {'median ms':>10} {'range ms':>17} {'RSS MiB':>8} {'private MiB':>12}  starts")
for name in rows:
    m, lo, hi, rss, private, count = summary(name)
    print(f"{name:<10} {m:>10.1f} {lo:>8.1f} – {hi:<6.1f} {rss:>8.1f} {private:>12.1f}  {count}")
for program, bare in (("qt", "qt-bare"), ("wine", "wine-bare")):
    if program in rows and bare in rows:
        a, b = summary(program), summary(bare)
        print(f"{program}: {a[0] / b[0]:.2f} × the bare window's start, "
              f"RSS {a[3] - b[3]:+.1f} MiB, private {a[4] - b[4]:+.1f} MiB")
PY
