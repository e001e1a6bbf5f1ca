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
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

screen_width=1600
screen_height=1200
start_x_server "$screen_width" "$screen_height"
start_window_manager

for launch in $(seq "$launches"); do
  LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "${program[@]}" >"$work/program.log" 2>&1 &
  program_pid=$!
  wait_for window_shown 'Калькулятор Ж9-58Р' || {
    echo "FAIL: start $launch: the main window did not appear"
    cat "$work/program.log"
    exit 1
  }
  main=$(find_window 'Калькулятор Ж9-58Р')
  # The program centres the window once more when the window manager has framed it, later
  # on a loaded machine: the place is read until it is centred, within wait_for's bound.
  centred_now() {
    window_place "$main"
    read -r l r t b <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    expected="$(((screen_width - WIDTH - l - r) / 2)) $(((screen_height - HEIGHT - t - b) / 2))"
    got="$((X - l)) $((Y - t))"
    [ "$got" == "$expected" ]
  }
  wait_for centred_now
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
