#!/usr/bin/env bash
# The real calculator program against clipboard owners that misbehave: one that never answers,
# slow ones, one that dies in the middle of an incremental transfer, ones whose parts come too
# slowly for the one limit of the whole reading, owners that offer no text, text with a zero
# byte and invalid UTF-8, and 16 MiB sent incrementally. For each: how long the context menu of
# the X line takes to open, how long the window leaves the window manager's _NET_WM_PING
# unanswered meanwhile, and what "Вставить" puts into X. Last, with -display on a second X
# server, the clipboard read is that display's, not DISPLAY's.
#
#   hostile-clipboard.sh PROGRAM [ARGS...]
#
# E2E_TOOLS is the folder of hostile-owner and menu-probe. E2E_MENU_LIMIT_MS (default 600) is the
# longest a menu may take, E2E_PING_LIMIT_MS (default 500) the longest a ping may wait.
# E2E_ROUNDS (default 1) repeats the cases, to hunt for faults that show only now and then.
# At the end the program is closed, and a second one killed with SIGTERM, each while a read is
# pending: both must end as asked, not crash.
set -uo pipefail
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
# xwininfo shows the Cyrillic window titles only in a UTF-8 locale (make test may run with none).
export LC_ALL=C.UTF-8

program=("$@")
tools=${E2E_TOOLS:?the folder of hostile-owner and menu-probe}
menu_limit=${E2E_MENU_LIMIT_MS:-600}
ping_limit=${E2E_PING_LIMIT_MS:-500}
rounds=${E2E_ROUNDS:-1}
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

start_x_server 1024 768
start_window_manager

start_program

declare -A at=([Label37]="14 32 276 25" [BitBtn1]="280 328 26 26" [Button7]="152 208 26 26")
point_at() {
  local l t w h
  read -r l t w h <<<"${at[$1]}"
  xdotool mousemove $((client_x + l + w / 2)) $((client_y + t + h / 2))
}
# Clicks need no pause between them: the X server queues them for the window in order, and
# the right click that opens the next menu comes after them.
click() {
  point_at "$1"
  xdotool click "${2:-1}"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1; }
# X as "Копировать" on the X line puts it on the clipboard.
x_line() {
  set_clipboard "-"
  point_at Label37
  popups_before=$(popups)
  "$tools/menu-probe" "$main" 5000 xdotool click 3 >/dev/null
  xdotool key Down Return
  copy_landed() { [ "$(clipboard)" != "-" ]; }
  wait_for copy_landed
  wait_for menu_closed || fail "the menu did not close after Копировать"
  clipboard
}

# open_menu: right-clicks the X line under the probe; sets menu_ms and ping_ms.
open_menu() {
  point_at Label37
  popups_before=$(popups)
  local figures
  figures=$("$tools/menu-probe" "$main" 15000 xdotool click 3)
  menu_ms=$(sed 's/.*menu_ms=\([-0-9]*\).*/\1/' <<<"$figures")
  ping_ms=$(sed 's/.*ping_max_ms=\([0-9]*\).*/\1/' <<<"$figures")
}

owner_pid=
start_owner() {
  "$tools/hostile-owner" "$@" >"$work/owner.out" 2>>"$work/owner.log" &
  owner_pid=$!
  pids+=($owner_pid)
  owner_ready() { grep -q owner "$work/owner.out"; }
  wait_for owner_ready || fail "hostile-owner $* did not take the clipboard over"
}
stop_owner() {
  [ -n "$owner_pid" ] && kill "$owner_pid" 2>/dev/null
  owner_pid=
}

table=()
# judge CASE MENU_LIMIT_MS: the figures of the last opening against the limits.
judge() {
  local verdict=ok
  if [ "$menu_ms" -lt 0 ] || [ "$menu_ms" -gt "$2" ]; then
    fail "$1: the menu took ${menu_ms} ms (limit $2)"
    verdict=FAIL
  fi
  if [ "$ping_ms" -gt "$ping_limit" ]; then
    fail "$1: a ping waited ${ping_ms} ms for its answer (limit $ping_limit)"
    verdict=FAIL
  fi
  table+=("$(printf '%-32s %8s %8s' "$1" "$menu_ms" "$ping_ms")")
  echo "$verdict: $1: menu $menu_ms ms, ping $ping_ms ms"
}

# For an owner whose text may take longer to arrive than the menu waits (EXPECTED_X "N if
# whole"): N is pasted when the program took the whole text well within the limit of the reading,
# and 7 stays when it took it not at all; the owner tells which once the X line's copy has taken
# the clipboard over. Close to the limit either may be right.
expected_if_whole() {
  owner_told() { grep -q '^whole text taken\|^text left untaken' "$work/owner.out"; }
  wait_for owner_told || {
    echo "the owner did not tell how much of its text was taken"
    return
  }
  local ms
  ms=$(sed -n 's/^whole text taken in \([0-9]*\) ms$/\1/p' "$work/owner.out")
  if [ -z "$ms" ]; then
    echo 7
  elif [ "$ms" -lt $((selection_limit_ms * 3 / 5)) ]; then
    echo "$1"
  else
    echo "$1 or 7"
  fi
}
selection_limit_ms=250

# hostile CASE EXPECTED_X MENU_LIMIT_MS OWNER_ARGS...: with 7 in X and the owner serving the
# clipboard, the menu opens on the X line and "Вставить" is chosen; X is then EXPECTED_X.
hostile() {
  local name=$1 expected=$2 limit=$3
  shift 3
  click BitBtn1
  click Button7
  start_owner "$@"
  open_menu
  judge "$name" "$limit"
  # The second entry; when it is disabled the menu skips it and "Копировать" runs. The paste
  # takes what the menu read when it opened; the right click of x_line comes after it.
  xdotool key Down Down Return
  wait_for menu_closed || fail "$name: the menu did not close"
  local x
  x=$(x_line)
  if [[ $expected == *" if whole" ]]; then
    expected=$(expected_if_whole "${expected%% *}")
    echo "   $name: $(tail -n 1 "$work/owner.out")"
  fi
  [ "$x" = "$expected" ] || [[ $expected == *" or $x" || $expected == "$x or "* ]] &&
    echo "ok: $name: X afterwards $x" ||
    fail "$name: X afterwards: expected [$expected], got [$x]"
  stop_owner
}

for _ in $(seq "$rounds"); do
  hostile "never answers" 7 "$menu_limit" silent
  hostile "answers after 50 ms" 42 "$menu_limit" slow 50
  hostile "answers after 1 s" 7 "$menu_limit" slow 1000
  hostile "answers after 3 s" 7 "$menu_limit" slow 3000
  hostile "dies mid-transfer" 7 "$menu_limit" dies
  # Parts keep coming, but too slowly: the menu opens at the one limit of the whole reading,
  # without them.
  hostile "trickles, a byte per 200 ms" 7 "$menu_limit" trickle
  hostile "1 MiB in 64 KiB parts 0.2 s apart" 7 "$menu_limit" pieces
  hostile "only text/html" 7 "$menu_limit" html
  hostile "only image/png" 7 "$menu_limit" png
  # A text ends at its first zero byte; bytes that are not UTF-8 make no number.
  hostile "zero byte, then invalid UTF-8" 12 "$menu_limit" bytes
  hostile "invalid UTF-8 in the number" 7 "$menu_limit" bytes '4\xff2'
  hostile "Cyrillic text" 7 "$menu_limit" bytes '\xd0\x96 5'
  # 16 MiB in 256 parts: on an idle machine they arrive within the limit and are pasted; on a
  # busy one the menu opens without them. Their decoding, once all are in, waits for no owner.
  hostile "16 MiB incrementally" "5 if whole" 5000 huge
done

# An owner that never answers and lives on: the next openings are as quick, and once another
# program takes the clipboard over its number is pasted at once.
click BitBtn1
click Button7
start_owner silent
open_menu
judge "never answers, 1st opening" "$menu_limit"
xdotool key Escape
wait_for menu_closed || fail "the 1st menu did not close on Escape"
open_menu
judge "never answers, 2nd opening" "$menu_limit"
xdotool key Escape
wait_for menu_closed || fail "the 2nd menu did not close on Escape"
stop_owner
set_clipboard 3
open_menu
judge "then a good owner" "$menu_limit"
xdotool key Down Down Return
wait_for menu_closed || fail "then a good owner: the menu did not close"
x=$(x_line)
[ "$x" = 3 ] && echo "ok: after the silent owner: X afterwards 3" ||
  fail "after the silent owner: X afterwards: expected [3], got [$x]"

kill -0 "$program_pid" 2>/dev/null || fail "the program died"

# Closed by the window manager while the menu waits for an owner that never answers: the
# program ends at once and with 0.
start_owner silent
point_at Label37
"$tools/menu-probe" --close-at 100 "$main" 2000 xdotool click 3 >/dev/null
if wait_for bash -c "! kill -0 $program_pid"; then
  wait "$program_pid"
  status=$?
  [ "$status" = 0 ] && echo "ok: closed while reading: exit status 0" ||
    fail "closed while reading: exit status $status"
else
  fail "the program did not end when closed while reading"
fi
stop_owner

# SIGTERM while a read is pending, and while an abandoned read is still running: the program
# ends by the signal, not by a crash.
for at in 0.1 0.31; do
  wait_for window_gone 'Калькулятор Ж9-58Р'
  start_program
  start_owner silent
  point_at Label37
  xdotool click 3
  # Not a wait for something: the signal is meant to come this long into the reading.
  sleep "$at"
  kill -TERM "$program_pid"
  wait "$program_pid"
  status=$?
  [ "$status" = 143 ] && echo "ok: SIGTERM after $at s of reading: ended by the signal" ||
    fail "SIGTERM after $at s of reading: exit status $status"
  stop_owner
done

# Started with -display on a second X server while DISPLAY names the first: the menu reads the
# clipboard of the display its window is on.
wait_for window_gone 'Калькулятор Ж9-58Р'
set_clipboard 9
first_display=$DISPLAY
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display2" \
  >"$work/xvfb2.log" 2>&1 &
pids+=($!)
second_written() { [ -s "$work/display2" ]; }
wait_for second_written || fail "the second X server did not start"
export DISPLAY=:$(head -1 "$work/display2")
wait_for xdpyinfo || fail "the second X server does not answer"
start_window_manager
program=(env DISPLAY="$first_display" "${program[@]}" -display "$DISPLAY")
start_program
click BitBtn1
click Button7
set_clipboard 8
open_menu
judge "-display, owner on that display" "$menu_limit"
# The paste is done before the next right click, which comes after it in the window's queue.
xdotool key Down Down Return
wait_for menu_closed || fail "-display: the menu did not close"
x=$(x_line)
[ "$x" = 8 ] && echo "ok: -display: pasted from the clipboard of that display" ||
  fail "-display: X afterwards: expected [8] (the clipboard of $DISPLAY), got [$x]"

[ "$failures" -eq 0 ] || cat "$work/program.log"

echo
printf '%-32s %8s %8s\n' "clipboard owner" "menu ms" "ping ms"
printf '%s\n' "${table[@]}"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
