#!/usr/bin/env bash
# The real program as a native Wayland client of weston (its X11 backend on a virtual X server,
# the headless weston that has a seat), its clipboard served by owners that misbehave: one that
# offers text and never writes the pipe, one that writes a byte per 0.8 s, one that closes the
# pipe at once, and a sound one. For each: how long the context menu of the X line takes to
# open after the right click, that a left click made while it waits is handled soon after, and
# what "Вставить" puts into X. The times come from the program's own protocol log. DISPLAY
# names an X server that notes connections: with Wayland answering, none may come.
#
#   wayland-clipboard.sh PROGRAM        (exit status 77: weston is missing or cannot start here)
#
# E2E_TOOLS is the folder of wayland-owner. E2E_MENU_LIMIT_MS (default 600) is the longest a
# menu may take, E2E_CLICK_LIMIT_MS (default 1500) the longest the click made meanwhile may wait.
set -uo pipefail
program=${1:?the program}
tools=${E2E_TOOLS:?the folder of wayland-owner}
menu_limit=${E2E_MENU_LIMIT_MS:-600}
click_limit=${E2E_CLICK_LIMIT_MS:-1500}
skip=77
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# shellcheck source=weston.sh
. "$(dirname "${BASH_SOURCE[0]}")/weston.sh"

require_weston Xvfb xdotool wl-paste
wayland_session
start_weston_x11 || {
  echo "SKIP: weston's X11 backend does not start"
  exit $skip
}

# DISPLAY names an X server too, as XWayland's does in a session: one that notes every
# connection. Wayland comes first and answers, so the program never connects to it.
python3 - >"$work/x-port" 2>"$work/x-recorder.log" <<'EOF' &
import socket
tcp = socket.socket()
for n in range(1000, 1500):
    try:
        tcp.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        pass
tcp.listen(16)
print(n, flush=True)
held = []
while True:
    held.append(tcp.accept()[0])
    print("connection", flush=True)
EOF
pids+=($!)
wait_for test -s "$work/x-port" || {
  echo "FAIL: the recording X display does not start"
  exit 1
}
recording_x=127.0.0.1:$(head -1 "$work/x-port")

start_client "$work/program.log" DISPLAY="$recording_x"
wait_for titled 'Калькулятор Ж9-58Р' || {
  echo "FAIL: no main window"
  tail -20 "$log"
  exit 1
}
# libwayland stamps each line of its log with the wall clock in microseconds, wrapping at 2^32,
# when the line is handled; an event waits in the queue while the window is busy, so times are
# taken from the clock here, before the click, to the program's answer in the log.
now_us() { echo $(($(date +%s%N) / 1000 % 4294967296)); }
stamp() { sed -E 's/^\[ *([0-9]+)\.([0-9]{3})\].*/\1\2/' <<<"$1"; }
# elapsed START_US LINE: milliseconds from START_US to the log line; -1 without the line.
elapsed() {
  [ -n "$2" ] || {
    echo -1
    return
  }
  echo $(((($(stamp "$2") - $1) % 4294967296 + 4294967296) % 4294967296 / 1000))
}

# Where the main window lies: the pointer's place on its surface, from the protocol log.
locate_main || {
  echo "FAIL: the pointer over weston's screen reaches no surface of the program"
  exit 1
}

# click LEFT TOP [BUTTON]: at that point of the client area.
click() { xdo mousemove $((client_x + $1)) $((client_y + $2)) click "${3:-1}"; }
# menu: right-clicks the X line; waits for the menu; sets menu_ms, from the click to the
# program's asking for the pop-up.
menu() {
  local before start
  before=$(lines)
  start=$(now_us)
  click 152 44 3
  logged_since "$before" 'get_popup' || fail "no context menu"
  menu_ms=$(elapsed "$start" "$(since "$before" 'get_popup')")
}
# choose N: the menu's Nth entry. When "Вставить" is disabled the menu skips it and
# "Копировать" runs.
choose() {
  local before keys=()
  before=$(lines)
  for _ in $(seq "$1"); do keys+=(Down); done
  xdo key "${keys[@]}" Return
  logged_since "$before" "xdg_popup$id\.destroy\(\)" || fail "the menu did not close"
}
# X as "Копировать" on the X line puts it on the clipboard.
x_line() {
  local before
  menu
  before=$(lines)
  choose 1
  logged_since "$before" 'set_selection' || fail "the copy did not reach the clipboard"
  timeout 5 wl-paste --no-newline 2>&1
}

owner_pid=
start_owner() {
  local before
  before=$(lines)
  "$tools/wayland-owner" "$@" >"$work/owner.out" 2>>"$work/owner.log" &
  owner_pid=$!
  pids+=($owner_pid)
  owner_ready() { grep -q owner "$work/owner.out"; }
  wait_for owner_ready || fail "wayland-owner $* did not take the clipboard over"
  logged_since "$before" "wl_data_device$id\.selection\(wl_data_offer" ||
    fail "the program was not offered what wayland-owner $* holds"
}
stop_owner() {
  [ -n "$owner_pid" ] && kill "$owner_pid" 2>/dev/null
  owner_pid=
}

table=()
# within WHAT MS LIMIT_MS
within() {
  if [ "$2" -ge 0 ] && [ "$2" -le "$3" ]; then
    echo "ok: $1 after $2 ms"
  else
    fail "$1 after $2 ms (limit $3)"
  fi
}
# hostile CASE EXPECTED_X OWNER_ARGS...: with 7 in X and the owner serving the clipboard, the
# menu opens on the X line while a left click lands beside it, and again to choose "Вставить";
# X is then EXPECTED_X.
hostile() {
  local name=$1 expected=$2
  shift 2
  focus_main
  click 280 328 # Cx
  click 152 208 # 7
  start_owner "$@"
  # The left click while the menu waits: the window takes it once the menu is open, and the
  # menu closes.
  local before start left first click_ms
  before=$(lines)
  start=$(now_us)
  click 152 44 3
  left=$(now_us)
  click 2 2
  logged_since "$before" "xdg_popup$id\.destroy\(\)" || fail "$name: the menu did not close"
  first=$(elapsed "$start" "$(since "$before" 'get_popup')")
  click_ms=$(elapsed "$left" "$(since "$before" "xdg_popup$id\.destroy\(\)")")
  within "$name: the menu" "$first" "$menu_limit"
  within "$name: the click made meanwhile, handled" "$click_ms" "$click_limit"
  # Again, the owner as hostile as before, to choose "Вставить".
  menu
  within "$name: the menu opened again" "$menu_ms" "$menu_limit"
  choose 2
  local x
  x=$(x_line)
  check "$name: X afterwards" "$expected" "$x"
  table+=("$(printf '%-28s %8s %8s %10s' "$name" "$first" "$menu_ms" "$click_ms")")
  stop_owner
}

hostile "never writes the pipe" 7 silent
hostile "writes a byte per 0.8 s" 7 slow 800 123456789012
hostile "closes the pipe at once" 7 closes
hostile "writes at once" 42 text 42

kill -0 "$program_pid" 2>/dev/null || fail "the program died"
check "connections to the X display while Wayland answered" 0 \
  "$(grep -c connection "$work/x-port")"

echo
printf '%-28s %8s %8s %10s\n' "clipboard owner" "menu ms" "again ms" "click ms"
printf '%s\n' "${table[@]}"
if [ "$failures" -ne 0 ]; then
  echo "$failures failed; the program's log:"
  grep -v '^\[' "$log" | tail -20
  exit 1
fi
echo "all passed"
