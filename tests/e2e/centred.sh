#!/usr/bin/env bash
# The main window opens centred, frame included, at every start: the program is started
# several times on a virtual X server with a window manager, and each time the window's frame
# is where centring by the window manager's frame extents puts it.
#
#   centred.sh PROGRAM [ARGS...]      E2E_LAUNCHES: how many starts (default 5)
set -uo pipefail
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
# The X tools print the window titles only in a UTF-8 locale, also when make test runs with an
# empty environment; the program gets its own locale below.
export LC_ALL=C.UTF-8 LANG=C.UTF-8

program=("$@")
launches=${E2E_LAUNCHES:-5}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# wait_for COMMAND...: until it succeeds, at most 20 seconds.
wait_for() {
  for _ in $(seq 400); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

screen_width=1600
screen_height=1200
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display_written() { [ -s "$work/display" ]; }
wait_for display_written || {
  echo "Xvfb did not start"
  exit 1
}
export DISPLAY=":$(head -1 "$work/display")"
wait_for xdpyinfo || exit 1
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for wm_running || echo "openbox did not start"

mapped_window() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | grep -F '"Калькулятор Ж9-58Р": (' | awk '{print $1}' | head -1)
  [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
}

failures=0
for launch in $(seq "$launches"); do
  LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "${program[@]}" >"$work/program.log" 2>&1 &
  program_pid=$!
  wait_for mapped_window || {
    echo "FAIL: start $launch: the main window did not appear"
    cat "$work/program.log"
    exit 1
  }
  main=$(mapped_window)
  # The window manager has framed the window by now; the program's second centring follows
  # within a round trip.
  sleep 0.3
  info=$(xwininfo -id "$main")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  read -r l r t b <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  expected="$(((screen_width - w - l - r) / 2)) $(((screen_height - h - t - b) / 2))"
  got="$((x - l)) $((y - t))"
  if [ "$got" == "$expected" ]; then
    echo "ok: start $launch: frame at $got"
  else
    echo "FAIL: start $launch: frame at $got, centred would be $expected"
    failures=$((failures + 1))
  fi
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null
  wait_for sh -c '! xwininfo -root -tree | grep -qF "\"Калькулятор Ж9-58Р\": ("'
done
[ "$failures" -eq 0 ]
