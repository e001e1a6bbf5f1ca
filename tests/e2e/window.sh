#!/usr/bin/env bash
# The real calculator program on a virtual X server with a light window manager: clicks on keys
# and panels at their places in the client area, typing, copy and paste through the X11
# CLIPBOARD as another program sees it, the error box, the help window, activation, the end of
# the program, and a screenshot.
#
#   window.sh PROGRAM [ARGS...]      or   ZH958R_PROGRAM="wine zh958r.exe" window.sh
#
# E2E_SEPARATOR is the decimal separator the program is expected to use (default ","; the
# program is started with LC_ALL=ru_RU.UTF-8). E2E_OUT is where the screenshots go.
# E2E_FOREIGN=1 leaves out the checks of what only the Qt program sets (WM_CLASS, size hints,
# icon name), for the Windows program under wine.
set -uo pipefail
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
# The X tools and xdotool's typing decode window names and text in the locale they run in: one
# that every Debian has, whatever the user's (the program gets its own below).
export LC_ALL=C.UTF-8 LANG=C.UTF-8

if [ $# -gt 0 ]; then
  program=("$@")
else
  read -r -a program <<<"${ZH958R_PROGRAM:?give the program as arguments or in ZH958R_PROGRAM}"
fi
sep=${E2E_SEPARATOR:-,}
out=${E2E_OUT:-$PWD}
mkdir -p "$out"
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

screen_width=1600 # large enough for both windows side by side once the help window is moved
screen_height=1200
start_x_server "$screen_width" "$screen_height"
start_window_manager

start_program
check "client area width" 310 "$WIDTH"

# Centred on the screen, frame included, by the window manager's frame extents.
frame_place() {
  local id=$1 l r t b X Y WIDTH HEIGHT
  window_place "$id"
  read -r l r t b <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  echo "$((X - l)) $((Y - t)) expected $(((screen_width - WIDTH - l - r) / 2)) $(((screen_height - HEIGHT - t - b) / 2))"
}
# The program centres the window once more when the window manager has framed it: waited for.
centred() {
  read -r fx fy _ ex ey <<<"$(frame_place "$1")"
  [ "$fx $fy" = "$ex $ey" ]
}
# Under wine (E2E_WINDOW_PLACES) the program centres its windows by the frame the system gives
# them, which is wine's and not the window manager's; a Windows program tells where the program
# put them and which is active. place TITLE: sets wx, wy, ww and wh to that window's rectangle.
places() { ${E2E_WINDOW_PLACES} | tr -d '\r'; }
place() {
  read -r wx wy ww wh <<<"$(places | awk -v title="$1" '$1 == "window" {
    t = $0; sub(/^window [-0-9]+ [-0-9]+ [0-9]+ [0-9]+ /, "", t); if (t == title) print $2, $3, $4, $5 }')"
  [ -n "$wh" ]
}
foreground() { places | sed -n 's/^foreground //p'; }
# Until COMMAND succeeds, at most 20 seconds, however long each asking of wine takes.
wait_for_wine() {
  local end=$((SECONDS + 20))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}
# check_centred WHAT ID TITLE: under wine the program's own placing first. Then the window
# manager's frame, which the program cannot see: a window centred by wine's frame has it centred
# only where wine's frame exceeds it on each side by as much as on the opposite side, as wine
# 8's does openbox's (3 22 3 3 around 1 20 1 1); wine 10's caption is 26 pixels high, so its
# frame (3 29 3 3) can centre no frame of openbox's, and that check is left out there.
check_centred() {
  local what=$1 id=$2 title=$3 l r t b X Y WIDTH HEIGHT
  if [ -n "${E2E_WINDOW_PLACES:-}" ]; then
    placed_centred() { place "$title" && [ "$wx $wy" = "$(((screen_width - ww) / 2)) $(((screen_height - wh) / 2))" ]; }
    wait_for_wine placed_centred
    check "$what centred as the program placed it" "$(((screen_width - ww) / 2)) $(((screen_height - wh) / 2))" "$wx $wy"
    settled_place=
    wait_for window_settled "$id"
    window_place "$id"
    read -r l r t b <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    if [ $((X - wx - l)) -ne $((wx + ww - X - WIDTH - r)) ] ||
      [ $((Y - wy - t)) -ne $((wy + wh - Y - HEIGHT - b)) ]; then
      echo "note: $what: wine's frame (left top right bottom $((X - wx)) $((Y - wy)) $((wx + ww - X - WIDTH)) $((wy + wh - Y - HEIGHT))) exceeds the window manager's ($l $t $r $b) unevenly: that one is not checked"
      return
    fi
  fi
  wait_for centred "$id"
  check "$what centred" "$ex $ey" "$fx $fy"
}
check_centred "main window" "$main" 'Калькулятор Ж9-58Р'
client_area "$main"
menu_y=$(((Y + client_y) / 2))

# Places in the client area (left top width height), from the window's layout.
declare -A at=(
  [Button1]="152 288 26 26" [Button2]="184 288 26 26" [Button3]="216 288 26 26"
  [Button4]="152 248 26 26" [Button5]="184 248 26 26" [Button6]="216 248 26 26"
  [Button7]="152 208 26 26" [Button8]="184 208 26 26" [Button9]="216 208 26 26"
  [Button10]="152 328 26 26" [Button11]="184 328 26 26" [Button12]="216 328 26 26"
  [Button13]="248 328 26 26" [BitBtn1]="280 328 26 26" [BitBtn2]="248 208 26 26"
  [BitBtn3]="280 208 26 26" [BitBtn4]="248 248 26 26" [BitBtn5]="280 248 26 26"
  [BitBtn6]="248 288 26 26" [BitBtn7]="280 288 26 26" [BitBtn12]="152 164 26 26"
  [Button23]="184 164 57 26" [Label37]="14 32 276 25" [Panel6]="12 340 128 18"
  [Panel10]="12 260 128 18" [Panel19]="12 72 128 18" [Panel21]="160 132 128 18"
)

# click NAME [BUTTON]: in the middle of the control. Clicks need no pause between them: the X
# server queues them for the window in the order they were sent; what comes of them is read
# through a menu, which opens only once the program has handled everything sent before.
click() {
  local l t w h
  read -r l t w h <<<"${at[$1]}"
  xdotool mousemove $((client_x + l + w / 2)) $((client_y + t + h / 2)) click "${2:-1}"
}
clicks() {
  for name in "$@"; do
    click "$name"
  done
}

# open_menu COMMAND...: runs COMMAND (a click) and waits until a menu is open: keys sent before
# it is there would go to the window. By then the program has handled all sent before.
open_menu() {
  popups_before=$(popups)
  "$@"
  menu_opened() { [ "$(popups)" != "$popups_before" ]; }
  wait_for menu_opened
}
# menu_entry CONTROL copy|paste [COMMAND...]: chooses the first entry "Копировать" or the second
# "Вставить" of CONTROL's context menu, after running COMMAND while the menu is open.
menu_entry() {
  local control=$1 entry=$2
  shift 2
  open_menu click "$control" 3
  [ $# -gt 0 ] && "$@"
  if [ "$entry" = copy ]; then
    xdotool key Down Return
  else
    xdotool key Down Down Return
  fi
  wait_for menu_closed || fail "the menu of $control did not close"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
# xclip stays in the background to serve the selection: it must not hold our output open.
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1; }
# copied CONTROL: what "Копировать" on CONTROL puts on the clipboard, waiting for the program
# to take the clipboard over from the placeholder put there while the menu is open (when the
# program has handled what came before, a paste too).
copied() {
  menu_entry "$1" copy set_clipboard "-"
  copy_landed() { [ "$(clipboard)" != "-" ]; }
  wait_for copy_landed
  clipboard
}
x_line() { copied Label37; }

# At start the X line holds 0 and every register panel "0 ".
check "X at start" 0 "$(x_line)"
check "untouched register panel" "0 " "$(copied Panel19)"

# Keys by the mouse.
clicks Button1 Button2 BitBtn7 Button3 BitBtn3
check "12 ↑ 3 +" 15 "$(x_line)"
clicks Button1 Button11 Button5 Button10 BitBtn7 Button4 BitBtn2
check "1,50 ↑ 4 ×" 6 "$(x_line)"

# Typed characters: full stop or comma, Enter and Backspace push, Esc clears, * and /.
xdotool type --delay 50 "12.5"
check "typed 12.5" "12${sep}5" "$(x_line)"
xdotool key Escape
xdotool type --delay 50 "3"
xdotool key Return
xdotool type --delay 50 "4+"
check "typed 3 Enter 4 +" 7 "$(x_line)"
xdotool type --delay 50 "9"
xdotool key BackSpace
xdotool type --delay 50 "3/"
check "typed 9 Backspace 3 /" 3 "$(x_line)"
xdotool type --delay 50 "55"
xdotool key Escape
check "typed 55 Esc" 0 "$(x_line)"
xdotool type --delay 50 "7a b=eЖ"
check "letters, blanks and = do nothing" 7 "$(x_line)"

# F takes the keyboard: 7 typed after F is not handled, 7 clicked then is the sine.
clicks BitBtn1 Button3 Button10 BitBtn12
xdotool type --delay 50 "7"
click Button7
check "30 F, typed 7 ignored, clicked 7: sine" "0${sep}5" "$(x_line)"

# Store and recall through the register panels.
clicks Button7 Button23 Panel10 BitBtn1 Panel10
check "7 П panel 4, Cx, panel 4" 7 "$(x_line)"

# Paste what another program put on the clipboard: into X (lifting the stack) and a panel.
set_clipboard "42"
menu_entry Label37 paste
check "pasted into X" 42 "$(x_line)"
set_clipboard "2${sep}25"
menu_entry Panel6 paste
check "pasted into a panel, copied back" "2${sep}25" "$(copied Panel6)"
clicks BitBtn1 Panel6
check "the pasted panel recalled" "2${sep}25" "$(x_line)"
set_clipboard "not a number"
clicks BitBtn1 Button8
menu_entry Label37 paste # "Вставить" is disabled: nothing is pasted
check "a text that is not a number pastes nothing" 8 "$(x_line)"

# An overflow shows the error box; after OK the calculator goes on.
clicks Button1 Button13 Button3 Button10 Button8 Button13 Button5
if wait_for window_shown 'Ж9-58Р'; then
  echo "ok: error box shown"
  box=$(find_window 'Ж9-58Р')
  import -window root "$out/zh958r-e2e-error-box.png" 2>/dev/null
  xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
  wait_for window_gone 'Ж9-58Р' || fail "error box did not close"
else
  fail "no error box after an overflow"
fi
clicks BitBtn1 Button4 Button2
check "after the error box" 42 "$(x_line)"

# The help window: "Справка" → "Кратко...", centred; back in the main window the number being
# typed is finished.
clicks BitBtn1
xdotool type --delay 50 "12"
open_menu xdotool mousemove $((client_x + 75)) "$menu_y" click 1
xdotool key Down Return
if wait_for window_shown 'Краткая справка'; then
  help=$(find_window 'Краткая справка')
  echo "ok: help window shown"
  check_centred "help window" "$help" 'Краткая справка'
  # The program makes it the active window (the main window then inactive). Wine 8 and 10 do
  # not pass that on to openbox for a window with an owner, whatever program shows it: the X
  # focus, and so the frame drawn active, stay on the main window until a click moves them.
  if [ -n "${E2E_WINDOW_PLACES:-}" ]; then
    help_active() { [ "$(foreground)" = 'Краткая справка' ]; }
    wait_for_wine help_active
    check "the help window is active" 'Краткая справка' "$(foreground)"
  fi
  help_at() { xwininfo -id "$help" | grep Absolute; }
  centred_at=$(help_at)
  xdotool windowmove "$help" 0 0 # out of the way of the main window
  help_moved() { [ "$(help_at)" != "$centred_at" ]; }
  wait_for help_moved || fail "the help window was not moved out of the way"
else
  fail "no help window"
fi
import -window root "$out/zh958r-e2e-help.png" 2>/dev/null
click Panel21 # a click into the main window activates it
# The window manager gives it the keyboard on that click: keys typed before then would go to
# the help window.
main_focused() { [ "$(xdotool getactivewindow)" = "$((main))" ]; }
wait_for main_focused || fail "a click into the main window did not activate it"
if [ -n "${E2E_WINDOW_PLACES:-}" ]; then
  main_active() { [ "$(foreground)" = 'Калькулятор Ж9-58Р' ]; }
  wait_for_wine main_active
  check "the main window is active again" 'Калькулятор Ж9-58Р' "$(foreground)"
fi
click BitBtn1
xdotool type --delay 50 "3+"
check "typed 12, help, back, typed 3 +: the number was finished" 15 "$(x_line)"

# Minimising the main window takes the help window with it; restoring brings both back.
map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State/ {print $3}'; }
help_unmapped() { [ "$(map_state "$help")" = IsUnMapped ]; }
help_viewable() { [ "$(map_state "$help")" = IsViewable ]; }
if [ -n "${help:-}" ]; then
  xdotool windowminimize "$main"
  wait_for help_unmapped && echo "ok: minimised with the main window" ||
    fail "the help window stayed on screen when the main window was minimised"
  xdotool windowactivate "$main" 2>/dev/null
  wait_for help_viewable && echo "ok: restored with the main window" ||
    fail "the help window did not come back with the main window"
  # Both back and framed where they stay, before the help window is minimised on its own.
  main_viewable() { [ "$(map_state "$main")" = IsViewable ]; }
  wait_for main_viewable || fail "the main window did not come back"
  settled_place=
  wait_for window_settled "$help" || fail "the restored help window did not settle"
fi

# Minimised on its own, the help window comes back with "Кратко..." again.
if [ -n "${help:-}" ]; then
  xdotool windowminimize "$help"
  wait_for help_unmapped || fail "the help window could not be minimised on its own"
  # Under wine no window has the X focus now, and the keys that choose the item need it.
  xdotool windowactivate --sync "$main" 2>/dev/null
  open_menu xdotool mousemove $((client_x + 75)) "$menu_y" click 1
  xdotool key Down Return
  wait_for help_viewable && echo "ok: a minimised help window comes back with Кратко..." ||
    fail "Кратко... left the minimised help window hidden"
fi

# Window identity for the desktop, and the frame: fixed size, no maximise.
if [ -z "${E2E_FOREIGN:-}" ]; then
  check "WM_CLASS" 'WM_CLASS(STRING) = "org.zh958r.Calculator", "org.zh958r.Calculator"' \
    "$(xprop -id "$main" WM_CLASS)"
  check "icon name, for taskbars" '_NET_WM_ICON_NAME(UTF8_STRING) = "Ж9-58Р"' \
    "$(xprop -id "$main" _NET_WM_ICON_NAME)"
  # Read whole: the icons run to many pages, and grep -q leaving early would fail the pipe.
  icons=$(xprop -id "$main" _NET_WM_ICON)
  grep -q 'Icon (32 x 32)' <<<"$icons" && echo "ok: 32 × 32 icon" ||
    fail "no 32 × 32 icon on the main window"
  hints=$(xprop -id "$main" WM_NORMAL_HINTS)
  grep -q "program specified minimum size: 310 by $HEIGHT" <<<"$hints" &&
    grep -q "program specified maximum size: 310 by $HEIGHT" <<<"$hints" &&
    echo "ok: fixed size" || fail "not of a fixed size: $hints"
fi

# A screenshot of the main window as it stands.
clicks BitBtn1 Button1 Button2 Button3 Button4 Button5 Button6 Button7 Button8 Button9 BitBtn7
import -window root "$out/zh958r-e2e.png" 2>/dev/null && echo "screenshot: $out/zh958r-e2e.png"

# "Файл" → "Выход" ends the program, also with the help window open.
open_menu xdotool mousemove $((client_x + 20)) "$menu_y" click 1
xdotool key Up Return # from the top, Up reaches the last entry, "Выход"
if wait_for bash -c "! kill -0 $program_pid"; then
  wait "$program_pid"
  check "exit status after Выход" 0 "$?"
else
  fail "the program did not end on Выход"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
