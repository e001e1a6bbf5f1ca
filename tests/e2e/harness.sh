# What the end-to-end scripts share, sourced by them: a work folder and the processes started,
# both gone when the script ends; failures counted and checks that count them; waiting for a
# condition; a virtual X server of the script's own, with a window manager; finding a mapped
# window by its title and its place; starting the program and finding its client area.
# shellcheck shell=bash

work=$(mktemp -d)
failures=0
pids=()

harness_shell=$BASHPID
cleanup() {
  # Command substitutions run this trap too; only the script itself cleans up.
  [ "$BASHPID" = "$harness_shell" ] || return 0
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check WHAT EXPECTED ACTUAL
check() {
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    fail "$1: expected [$2], got [$3]"
  fi
}

# wait_for COMMAND...: until it succeeds, at most 20 seconds.
wait_for() {
  for _ in $(seq 400); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# start_x_server WIDTH HEIGHT: Xvfb on a display number it picks itself (so that tests running
# side by side never share one), as DISPLAY, once it answers. Ends the script when it does not.
# -noreset: an X server resets when its last client leaves, and a program connecting in that
# moment is turned away ("could not connect to display"); a script that starts one program
# after another with no window manager leaves it without clients between them.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  display_written() { [ -s "$work/display" ]; }
  wait_for display_written || {
    echo "Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
  }
  export DISPLAY=":$(head -1 "$work/display")"
  wait_for xdpyinfo || {
    echo "Xvfb does not answer on $DISPLAY"
    exit 1
  }
}

# start_window_manager: openbox on DISPLAY, waited for.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
  wait_for wm_running || echo "openbox did not start"
}

# find_window TITLE: the id of a mapped window with exactly that title, if there is one.
find_window() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (" | awk '{print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return
    fi
  done
}
window_shown() { [ -n "$(find_window "$1")" ]; }
window_gone() { [ -z "$(find_window "$1")" ]; }

# popups: the mapped override-redirect windows at the top: menus, and nothing else of ours.
popups() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$id" 2>/dev/null |
      awk '/Map State: IsViewable/ {v = 1} /Override Redirect State: yes/ {o = 1}
           END {exit !(v && o)}' && echo "$id"
  done
}
# menu_closed: the pop-ups are again those of popups_before, saved before a menu opened (the
# window manager may have one of its own). A menu holds the pointer and the keyboard while it
# is open: a click sent before it has gone would reach the menu, not the window under it.
menu_closed() { [ "$(popups)" = "$popups_before" ]; }

# window_place ID: sets X, Y, WIDTH and HEIGHT to the window's absolute place and size, as
# xwininfo gives them (xdotool's place is off by the frame under some window managers).
window_place() {
  local info
  info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# window_settled ID: the window manager has framed the window (it reports the frame's extents)
# and the window is where it was at the last call: what the program and the window manager do
# to place a new window is done.
settled_place=
window_settled() {
  xprop -id "$1" _NET_FRAME_EXTENTS | grep -q ' = ' || return 1
  local place
  place=$(xwininfo -id "$1" | grep -E 'Absolute|Width|Height' | tr -d ' \n')
  [ "$place" = "$settled_place" ] && return 0
  settled_place=$place
  return 1
}

# client_area ID: sets client_x and client_y, the place of the window's client area: its last
# 364 rows, below the menu bar; and X, Y, WIDTH and HEIGHT as window_place does.
client_area() {
  window_place "$1"
  client_x=$X
  client_y=$((Y + HEIGHT - 364))
}

# start_program: the command of the array `program` in a Russian locale, its output added to
# $work/program.log; sets program_pid and `main`, its main window, and ends the script when that
# window does not appear. Then sets the place of its client area (client_area), once the window
# is placed.
start_program() {
  LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "${program[@]}" >>"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=($program_pid)
  wait_for window_shown 'Калькулятор Ж9-58Р'
  main=$(find_window 'Калькулятор Ж9-58Р')
  if [ -z "$main" ]; then
    echo "the main window did not appear"
    xwininfo -root -tree
    cat "$work/program.log"
    exit 1
  fi
  settled_place=
  wait_for window_settled "$main" || echo "the main window did not settle in its place"
  client_area "$main"
}
