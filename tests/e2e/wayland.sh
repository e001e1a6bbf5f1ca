#!/usr/bin/env bash
# The real program as a native Wayland client of weston, without any X display of its own:
#  - under weston's headless backend: it starts and stays up, and the window asks for its title,
#    its application id and a fixed size (minimum = maximum = 310 × 364 plus the menu bar);
#  - under weston's X11 backend on a virtual X server, the only headless weston that has a seat
#    (keyboard, pointer, clipboard), driven by xdotool through weston: typing, the context menu
#    copying to and pasting from wl-copy / wl-paste, the maximise button of Qt's title bar
#    undone on both windows (neither is ever given nor drawn at another size), the help window
#    from the menu bar, its close button, and "Выход".
# Where the window lies on weston's screen, the program's own protocol log tells: the pointer's
# place on its surface. Each step waits for the program's answer in that log, not for a time.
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
# shellcheck source=weston.sh
. "$(dirname "${BASH_SOURCE[0]}")/weston.sh"

require_weston Xvfb xdotool wl-copy wl-paste import
wayland_session

# --- headless backend: start-up, title, fixed size ---------------------------------------------
if ! start_weston headless --backend=headless-backend.so; then
  echo "SKIP: weston's headless backend does not start"
  exit $skip
fi
start_client "$work/headless.log"
if wait_for titled 'Калькулятор Ж9-58Р'; then
  echo "ok: title of the main window"
else
  fail "no main window titled Калькулятор Ж9-58Р"
  tail -20 "$log"
fi
# Up until its first frame is on the screen, and still up then.
read -r main_surface main_made <<<"$(surface_titled 'Калькулятор Ж9-58Р')"
wait_for shown "${main_surface:-none}" "${main_made:-0}" ||
  fail "the main window's first frame never reached the screen"
kill -0 "$program_pid" 2>/dev/null && echo "ok: stays up on Wayland" ||
  fail "the program ended: $(grep -v '^\[' "$log" | tail -5)"
grep -q 'wl_compositor' "$log" && echo "ok: a native Wayland client" ||
  fail "no Wayland protocol in the program's log"
grep -qF 'set_app_id("org.zh958r.Calculator")' "$log" && echo "ok: application id" ||
  fail "no application id org.zh958r.Calculator"
min=$(grep -o 'set_min_size([0-9]*, [0-9]*)' "$log" | head -1 | tr -dc '0-9 ,')
max=$(grep -o 'set_max_size([0-9]*, [0-9]*)' "$log" | head -1 | tr -dc '0-9 ,')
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
if ! start_weston_x11; then
  echo "FAIL: weston's X11 backend does not start"
  exit 1
fi
start_client "$work/program.log"
wait_for titled 'Калькулятор Ж9-58Р' || fail "no main window under weston's X11 backend"
if ! locate_main; then
  fail "the pointer over weston's screen reaches no surface of the program"
  tail -5 "$log"
  exit 1
fi
echo "the main window's surface is at $origin_x,$origin_y on weston's screen"

# click_at X Y [BUTTON]: at that point of weston's screen, once the program has had the button.
click_at() {
  local before
  before=$(lines)
  xdo mousemove "$1" "$2" click "${3:-1}"
  logged_since "$before" "wl_pointer$id\.button\([0-9]+, [0-9]+, 27[2-4], [01]\)" ||
    fail "the click at $1,$2 did not reach the program"
}
# click LEFT TOP [BUTTON]: at that point of the client area.
click() { click_at $((client_x + $1)) $((client_y + $2)) "${3:-1}"; }
focus_main() { click_at $((origin_x + 60)) $((origin_y + 15)); }
# menu_at X Y WHAT: a click there opens a menu, on the screen once this returns.
menu_at() {
  local before
  before=$(lines)
  click_at "$1" "$2" "${4:-1}"
  wait_for popup_shown "$before" || fail "$3 did not open"
}
# The X line Label37 and its context menu: "Копировать" is the first entry, "Вставить" the second.
menu_entry() {
  local before
  menu_at $((client_x + 152)) $((client_y + 44)) "the context menu" 3
  before=$(lines)
  if [ "$1" = copy ]; then
    xdo key Down Return
    logged_since "$before" 'set_selection' || fail "the copy did not reach the clipboard"
  else
    xdo key Down Down Return
    logged_since "$before" "xdg_popup$id\.destroy\(\)" || fail "the context menu did not close"
  fi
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

# wl-copy sets the selection from a surface of its own, which takes the keyboard from the main
# window meanwhile; the title bar gives it back, and with it the selection.
before=$(lines)
WAYLAND_DEBUG=client timeout 20 wl-copy --foreground 42 2>"$work/wl-copy.log" &
pids+=($!)
# Taken once weston has answered its set_selection with the selection it now offers.
copy_taken() {
  sed -n '/set_selection(wl_data_source/,$p' "$work/wl-copy.log" |
    grep -qE "wl_data_device$id\.selection\(wl_data_offer"
}
wait_for copy_taken || fail "wl-copy did not take the clipboard over"
focus_main
logged_since "$before" "wl_data_device$id\.selection\(wl_data_offer" ||
  fail "the program was not offered what wl-copy holds"
menu_entry paste
check "wl-copy 42, pasted into the X line" 42 "$(x_line)"

# maximise WHAT LEFT TOP WIDTH: the maximise button of Qt's title bar, left of the close button,
# on the surface of WIDTH at LEFT TOP: the window does not keep it.
maximise() {
  local before
  before=$(lines)
  click_at $(($2 + $4 - 8 - 2 * 18 - 5 + 9)) $(($3 + 15))
  if ! logged_since "$before" 'set_maximized\(\)'; then
    fail "the maximise button of the $1 was not reached"
  elif logged_since "$before" 'unset_maximized\(\)'; then
    echo "ok: maximising the $1 is undone"
  else
    fail "the $1 stays maximised"
  fi
}
maximise "main window" "$origin_x" "$origin_y" 316
# The pointer off the button, and the program has had that: the screenshot shows the window
# after the click. (Its size is checked on the whole log, at the end.)
before=$(lines)
xdo mousemove $((origin_x + 150)) $((origin_y + 15))
logged_since "$before" "wl_pointer$id\.motion\(" || fail "the pointer left the maximise button unseen"
DISPLAY=$x_display import -window root "$out/zh958r-wayland-main.png" 2>/dev/null

# "Справка" → "Кратко..." opens the help window; its close button hides it again.
menu_at $((client_x + 75)) "$menu_y" "the menu Справка"
before=$(lines)
xdo key Down Return
if wait_for titled 'Краткая справка'; then
  echo "ok: help window from the menu bar"
  grep -q 'set_min_size(469, 458)' "$log" && grep -q 'set_max_size(469, 458)' "$log" &&
    echo "ok: help window of the fixed size 469 × 458" ||
    fail "the help window is not fixed at 469 × 458: $(grep -o 'set_m.._size([0-9, ]*)' "$log")"
  read -r help_surface help_made <<<"$(surface_titled 'Краткая справка')"
  wait_for shown "$help_surface" "$help_made" || fail "the help window never reached the screen"
else
  fail "no help window"
fi
DISPLAY=$x_display import -window root "$out/zh958r-wayland-help.png" 2>/dev/null &&
  echo "screenshots: $out/zh958r-wayland-main.png, $out/zh958r-wayland-help.png"
read -r hx hy <<<"$(surface_point $((screen_width / 2)) $((screen_height / 2)))"
help_x=$((screen_width / 2 - hx))
help_y=$((screen_height / 2 - hy))
maximise "help window" "$help_x" "$help_y" $((469 + 6))
before=$(lines)
click_at $((help_x + 6 + 469 - 8 - 9)) $((help_y + 15))
if logged_since "$before" "xdg_toplevel$id\.destroy\(\)"; then
  echo "ok: the help window's close button hides it"
  # The compositor has done with the window (it frees the number) and the program has heard it.
  help_toplevel=$(since "$before" "xdg_toplevel$id\.destroy\(\)" | grep -oE "xdg_toplevel$id" |
    tr -dc '0-9')
  logged_since "$before" "wl_display$id\.delete_id\($help_toplevel\)" ||
    fail "the compositor did not let the help window go"
else
  fail "the help window did not close"
fi
kill -0 "$program_pid" 2>/dev/null && echo "ok: closing the help window leaves the program" ||
  fail "closing the help window ended the program"

# "Файл" → "Выход" ends the program with status 0.
menu_at $((client_x + 20)) "$menu_y" "the menu Файл"
xdo key Up Return
if wait_for bash -c "! kill -0 $program_pid"; then
  wait "$program_pid"
  check "exit status after Выход" 0 "$?"
else
  fail "the program did not end on Выход"
fi

# From start to end, also when the maximise button was clicked, each window was given its fixed
# size alone (the window geometry) and drawn at it alone (the buffers on its surface), its title
# bar and borders included.
check "the window keeps its size" "buffer 316 $((height + 33))
geometry 316 $((height + 33))" "$(surface_sizes "$main_surface" "$main_made")"
check "the help window keeps its size" "buffer 475 491
geometry 475 491" "$(surface_sizes "${help_surface:-none}" "${help_made:-0}")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed; the program's log:"
  grep -v '^\[' "$log" | tail -20
  echo "the end of its protocol log:"
  tail -40 "$log"
  exit 1
fi
echo "all passed"
