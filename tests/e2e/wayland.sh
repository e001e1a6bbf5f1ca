#!/usr/bin/env bash
# The real program as a native Wayland client of weston, without any X display of its own:
#  - under weston's headless backend: it starts and stays up, and the window asks for its title,
#    its application id and a fixed size (minimum = maximum = 310 × 364 plus the menu bar);
#  - under weston's X11 backend on a virtual X server, the only headless weston that has a seat
#    (keyboard, pointer, clipboard), driven by xdotool through weston: typing, the context menu
#    copying to and pasting from wl-copy / wl-paste, the maximise button of Qt's title bar
#    undone, the help window from the menu bar, its close button, and "Выход".
# Where the window lies on weston's screen, the program's own protocol log tells: the pointer's
# place on its surface.
#
#   wayland.sh PROGRAM        (exit status 77: weston is missing or cannot start here)
#
# E2E_OUT is where the screenshots go.
set -uo pipefail
program=${1:?the program}
out=${E2E_OUT:-$PWD}
mkdir -p "$out"
skip=77
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

command -v weston >/dev/null || {
  echo "SKIP: weston is missing"
  exit $skip
}
for tool in Xvfb xdotool wl-copy wl-paste import; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is missing: run scripts/install-deps.sh"
    exit 1
  }
done

# Everything a session would give, made here: the runtime folder, a locale, no X display.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
export LANG=C.UTF-8 LC_ALL=C.UTF-8
socket_up() { [ -S "$XDG_RUNTIME_DIR/$1" ]; }

# start_program LOG: the program on $WAYLAND_DISPLAY, its Wayland protocol log in LOG.
start_program() {
  env -i PATH="$PATH" HOME="${HOME:-/tmp}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" LANG=C.UTF-8 \
    LC_ALL=C.UTF-8 WAYLAND_DISPLAY="$WAYLAND_DISPLAY" WAYLAND_DEBUG=client "$program" \
    >"$1" 2>&1 &
  program_pid=$!
  pids+=($program_pid)
}
titled() { grep -qF "set_title(\"$2\")" "$1"; }

# --- headless backend: start-up, title, fixed size ---------------------------------------------
weston --backend=headless-backend.so --socket=headless --idle-time=0 --no-config \
  >"$work/weston-headless.log" 2>&1 &
pids+=($!)
if ! wait_for socket_up headless; then
  echo "SKIP: weston's headless backend does not start:"
  cat "$work/weston-headless.log"
  exit $skip
fi
export WAYLAND_DISPLAY=headless
start_program "$work/headless.log"
if wait_for titled "$work/headless.log" 'Калькулятор Ж9-58Р'; then
  echo "ok: title of the main window"
else
  fail "no main window titled Калькулятор Ж9-58Р"
  tail -20 "$work/headless.log"
fi
sleep 1
kill -0 "$program_pid" 2>/dev/null && echo "ok: stays up on Wayland" ||
  fail "the program ended: $(grep -v '^\[' "$work/headless.log" | tail -5)"
grep -q 'wl_compositor' "$work/headless.log" && echo "ok: a native Wayland client" ||
  fail "no Wayland protocol in the program's log"
grep -qF 'set_app_id("org.zh958r.Calculator")' "$work/headless.log" && echo "ok: application id" ||
  fail "no application id org.zh958r.Calculator"
min=$(grep -o 'set_min_size([0-9]*, [0-9]*)' "$work/headless.log" | head -1 | tr -dc '0-9 ,')
max=$(grep -o 'set_max_size([0-9]*, [0-9]*)' "$work/headless.log" | head -1 | tr -dc '0-9 ,')
width=${min%%,*}
height=${min##*, }
check "fixed size: minimum = maximum" "$min" "$max"
check "width of the window" 310 "$width"
if [ "${height:-0}" -gt 364 ] && [ "$height" -lt 420 ]; then
  echo "ok: height 364 plus a menu bar of $((height - 364))"
else
  fail "height $height is not 364 plus a menu bar"
fi
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null

# --- X11 backend on a virtual X server: the program driven through weston --------------------
screen_width=480 # weston's screen: the main window always covers its middle point
screen_height=560
# The X server for weston alone: the program gets no DISPLAY.
start_x_server 640 640
x_display=$DISPLAY
unset DISPLAY
DISPLAY=$x_display weston --backend=x11-backend.so --use-pixman --socket=x11 --idle-time=0 \
  --no-config --width=$screen_width --height=$screen_height >"$work/weston-x11.log" 2>&1 &
pids+=($!)
if ! wait_for socket_up x11; then
  echo "FAIL: weston's X11 backend does not start:"
  cat "$work/weston-x11.log"
  exit 1
fi
export WAYLAND_DISPLAY=x11
log=$work/program.log
start_program "$log"
wait_for titled "$log" 'Калькулятор Ж9-58Р' || fail "no main window under weston's X11 backend"
sleep 1
xdo() { DISPLAY=$x_display xdotool "$@"; }
# The X pointer starts inside weston's window; weston follows it only once it has come in.
xdo mousemove 630 630
sleep 0.2

# (The protocol log names objects interface@id before libwayland 1.23, interface#id since.)
# surface_point X Y: moves the pointer to X Y on weston's screen and prints the point of the
# program's surface it is over, from the last pointer event of the protocol log.
surface_point() {
  local before
  before=$(wc -l <"$log")
  xdo mousemove "$1" "$2"
  for _ in $(seq 30); do
    sleep 0.1
    local event
    event=$(tail -n +"$((before + 1))" "$log" |
      grep -oE 'wl_pointer[@#][0-9]+\.(enter\([0-9]+, wl_surface[@#][0-9]+, |motion\([0-9]+, )[-0-9.]+, [-0-9.]+' |
      tail -1)
    if [ -n "$event" ]; then
      sed -E 's/.*, ([-0-9.]+), ([-0-9.]+)$/\1 \2/; s/\.[0-9]+//g' <<<"$event"
      return
    fi
  done
}
read -r sx sy <<<"$(surface_point $((screen_width / 2)) $((screen_height / 2)))"
if [ -z "${sy:-}" ]; then
  fail "the pointer over weston's screen reaches no surface of the program"
  tail -5 "$log"
  exit 1
fi
# The surface holds Qt's title bar (30 pixels, borders of 3) above the menu bar and client area.
origin_x=$((screen_width / 2 - sx))
origin_y=$((screen_height / 2 - sy))
client_x=$((origin_x + 3))
client_y=$((origin_y + 30 + height - 364))
menu_y=$((origin_y + 30 + (height - 364) / 2))
echo "the main window's surface is at $origin_x,$origin_y on weston's screen"

# click LEFT TOP [BUTTON]: at that point of the client area.
click() {
  xdo mousemove $((client_x + $1)) $((client_y + $2)) click "${3:-1}"
  sleep 0.2
}
lines() { wc -l <"$log"; }
# logged_since LINE PATTERN: the program's protocol log shows PATTERN after line LINE, within 10 s.
logged_since() {
  for _ in $(seq 100); do
    tail -n +"$(($1 + 1))" "$log" | grep -qE "$2" && return 0
    sleep 0.1
  done
  return 1
}
# The X line Label37 and its context menu: "Копировать" is the first entry, "Вставить" the second.
menu_entry() {
  local before
  before=$(lines)
  click 152 44 3
  logged_since "$before" 'get_popup' || fail "no context menu"
  sleep 0.2
  before=$(lines)
  if [ "$1" = copy ]; then
    xdo key Down Return
    logged_since "$before" 'set_selection' || fail "the copy did not reach the clipboard"
  else
    xdo key Down Down Return
    sleep 0.3
  fi
}
# The title bar: a click there gives the window the keyboard back without touching a control.
focus_main() {
  xdo mousemove $((origin_x + 60)) $((origin_y + 15)) click 1
  sleep 0.3
}
x_line() {
  menu_entry copy
  timeout 5 wl-paste --no-newline 2>&1
}

focus_main
xdo type --delay 80 "12"
xdo key Return
xdo type --delay 80 "3+"
check "typed 12 Enter 3 +, copied from the X line to wl-paste" 15 "$(x_line)"

before=$(lines)
timeout 20 wl-copy --foreground 42 &
pids+=($!)
sleep 0.5
focus_main
logged_since "$before" 'wl_data_device[@#][0-9]+\.selection\(wl_data_offer' ||
  fail "the program was not offered what wl-copy holds"
menu_entry paste
check "wl-copy 42, pasted into the X line" 42 "$(x_line)"

# The maximise button of Qt's title bar, left of the close button: the window does not keep it.
before=$(lines)
xdo mousemove $((origin_x + 316 - 8 - 2 * 18 - 5 + 9)) $((origin_y + 15)) click 1
if ! logged_since "$before" 'set_maximized\(\)'; then
  fail "the maximise button was not reached"
elif logged_since "$before" 'unset_maximized\(\)'; then
  echo "ok: maximising is undone"
else
  fail "the window stays maximised"
fi
sleep 0.5
DISPLAY=$x_display import -window root "$out/zh958r-wayland-main.png" 2>/dev/null
geometry=$(tail -n +"$((before + 1))" "$log" | grep -o 'set_window_geometry([0-9, ]*)' | sort -u)
check "the window keeps its size" "set_window_geometry(0, 0, 316, $((height + 33)))" "$geometry"

# "Справка" → "Кратко..." opens the help window; its close button hides it again.
before=$(lines)
xdo mousemove $((client_x + 75)) "$menu_y" click 1
logged_since "$before" 'get_popup' || fail "the menu Справка did not open"
sleep 0.2
xdo key Down Return
if wait_for titled "$log" 'Краткая справка'; then
  echo "ok: help window from the menu bar"
  grep -q 'set_min_size(469, 458)' "$log" && grep -q 'set_max_size(469, 458)' "$log" &&
    echo "ok: help window of the fixed size 469 × 458" ||
    fail "the help window is not fixed at 469 × 458: $(grep -o 'set_m.._size([0-9, ]*)' "$log")"
else
  fail "no help window"
fi
sleep 1
DISPLAY=$x_display import -window root "$out/zh958r-wayland-help.png" 2>/dev/null &&
  echo "screenshots: $out/zh958r-wayland-main.png, $out/zh958r-wayland-help.png"
read -r hx hy <<<"$(surface_point $((screen_width / 2)) $((screen_height / 2)))"
help_x=$((screen_width / 2 - hx))
help_y=$((screen_height / 2 - hy))
before=$(lines)
xdo mousemove $((help_x + 6 + 469 - 8 - 9)) $((help_y + 15)) click 1
logged_since "$before" 'xdg_toplevel[@#][0-9]+\.destroy\(\)' &&
  echo "ok: the help window's close button hides it" || fail "the help window did not close"
sleep 0.3
kill -0 "$program_pid" 2>/dev/null && echo "ok: closing the help window leaves the program" ||
  fail "closing the help window ended the program"

# "Файл" → "Выход" ends the program with status 0.
before=$(lines)
xdo mousemove $((client_x + 20)) "$menu_y" click 1
logged_since "$before" 'get_popup' || fail "the menu Файл did not open"
sleep 0.2
xdo key Up Return
if wait_for bash -c "! kill -0 $program_pid"; then
  wait "$program_pid"
  check "exit status after Выход" 0 "$?"
else
  fail "the program did not end on Выход"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed; the program's log:"
  grep -v '^\[' "$log" | tail -20
  exit 1
fi
echo "all passed"
