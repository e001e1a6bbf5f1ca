#!/usr/bin/env bash
# Whatever keeps the program from its display, it ends within a few seconds with one line that
# says so and status 1, never with a toolkit abort or a wait for ever: no display at all, X and
# Wayland displays that are not there or never answer, a display chosen by QT_QPA_PLATFORM or on
# the command line, and a live Wayland display whose Qt plugin is missing. When Wayland cannot be
# used, the program starts on a live X display (XWayland) instead.
#
#   no-display.sh PROGRAM QT_PLUGIN_DIR
set -uo pipefail
program=${1:?the program}
qt_plugins=${2:?the folder of the Qt plugins}
limit=10 # seconds a failure may take to be reported
# xwininfo shows the UTF-8 window title only in a UTF-8 locale, also when the caller has none.
export LC_ALL=C.UTF-8
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# A private runtime folder for the Wayland sockets, as a session has one.
runtime=$work/runtime
mkdir -m 700 "$runtime"

# The program as it stands, but with Qt's plugins taken from a folder that lacks the Wayland
# platform plugin: what a system without qt6-wayland looks like to it.
mkdir -p "$work/no-wayland/plugins/platforms"
cp "$program" "$work/no-wayland/"
ln -s "$qt_plugins/platforms/libqxcb.so" "$work/no-wayland/plugins/platforms/"
printf '[Paths]\nPlugins=plugins\n' >"$work/no-wayland/qt.conf"
no_wayland_plugin=$work/no-wayland/$(basename "$program")

# Displays that take the connection and never say a word: X on a TCP port of its own, Wayland on
# a socket in the runtime folder.
python3 - "$runtime/silent" >"$work/silent-port" 2>"$work/silent.log" <<'EOF' &
import select, socket, sys
tcp = socket.socket()
for n in range(500, 1000):
    try:
        tcp.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        pass
tcp.listen(16)
unix = socket.socket(socket.AF_UNIX)
unix.bind(sys.argv[1])
unix.listen(16)
print(n, flush=True)
held = []
while True:
    for s in select.select([tcp, unix], [], [])[0]:
        held.append(s.accept()[0])
EOF
pids+=($!)
silent_listening() { [ -s "$work/silent-port" ]; }
wait_for silent_listening || echo "the silent displays did not start: $(cat "$work/silent.log")"
silent_x=127.0.0.1:$(cat "$work/silent-port")

# A live X display and a live Wayland compositor, for the cases where the other one fails.
Xvfb -displayfd 3 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=live --idle-time=0 \
  --no-config >"$work/weston.log" 2>&1 &
pids+=($!)
# weston may not start at all here: the cases that need it are skipped then.
live_x_written() { [ -s "$work/display" ]; }
wait_for live_x_written || echo "the live X server did not start: $(cat "$work/xvfb.log")"
weston_listening() { [ -S "$runtime/live" ]; }
wait_for weston_listening
live_x=:$(head -1 "$work/display")
# The number is written before the server takes connections: wait until it answers.
live_x_answers() { DISPLAY=$live_x xdpyinfo; }
wait_for live_x_answers || echo "the live X server does not answer"
have_weston=1
[ -S "$runtime/live" ] || have_weston=

# run_case NAME COMMAND [ENV...] [-- ARGS...]: the program under `env -i ENV...`, its status,
# output and time; FAIL lines for what is wrong.
run_case() {
  local name=$1 command=$2
  shift 2
  local env=() args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    env+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  args=("$@")
  if [[ " ${env[*]} " == *" WAYLAND_DISPLAY=live "* ]] && [ -z "$have_weston" ]; then
    echo "skipped: $name: weston did not start: $(tail -3 "$work/weston.log")"
    return
  fi
  local output status start end
  start=$(date +%s%N)
  output=$(env -i PATH="$PATH" HOME="${HOME:-/tmp}" "${env[@]}" \
    timeout -s KILL 20 "$command" "${args[@]}" 2>&1)
  status=$?
  end=$(date +%s%N)
  local took=$(((end - start) / 1000000))
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $name: exit status $status after $took ms, output [$output]"
  elif [ "$(wc -l <<<"$output")" -ne 1 ] || ! grep -q '^zh958r: no display' <<<"$output"; then
    echo "FAIL: $name: output [$output]"
  elif [ "$took" -gt $((limit * 1000)) ]; then
    echo "FAIL: $name: took $took ms"
  else
    echo "ok: $name: $took ms, \"$output\""
  fi
}

# The cases run side by side, as those that wait for a silent display take seconds each.
cases=()
case_pids=()
start_case() {
  cases+=("$work/case.${#cases[@]}")
  run_case "$@" >"${cases[-1]}" 2>&1 &
  case_pids+=($!)
}

r=XDG_RUNTIME_DIR=$runtime
start_case "no DISPLAY, no WAYLAND_DISPLAY" "$program"
start_case "a DISPLAY that does not open" "$program" DISPLAY=:987
start_case "a DISPLAY that never answers" "$program" DISPLAY="$silent_x"
start_case "-display that does not open, DISPLAY live" "$program" DISPLAY="$live_x" -- -display :987
start_case "QT_QPA_PLATFORM=xcb, no DISPLAY" "$program" QT_QPA_PLATFORM=xcb "$r"
start_case "-platform xcb, no DISPLAY" "$program" "$r" WAYLAND_DISPLAY=live -- -platform xcb
start_case "WAYLAND_DISPLAY not there" "$program" "$r" WAYLAND_DISPLAY=gone
start_case "WAYLAND_DISPLAY never answers" "$program" "$r" WAYLAND_DISPLAY=silent
start_case "WAYLAND_DISPLAY without XDG_RUNTIME_DIR" "$program" WAYLAND_DISPLAY=live
start_case "QT_QPA_PLATFORM=wayland, no compositor" "$program" QT_QPA_PLATFORM=wayland "$r" \
  DISPLAY="$live_x"
start_case "--platform wayland, compositor silent" "$program" "$r" WAYLAND_DISPLAY=silent \
  -- --platform wayland
start_case "-platform of a plugin that does not exist" "$program" DISPLAY="$live_x" \
  -- -platform nonesuch
start_case "live Wayland, no Wayland plugin" "$no_wayland_plugin" "$r" WAYLAND_DISPLAY=live
start_case "Wayland not there, no Wayland plugin" "$no_wayland_plugin" "$r" WAYLAND_DISPLAY=gone
start_case "both silent" "$program" "$r" WAYLAND_DISPLAY=silent DISPLAY="$silent_x"
wait "${case_pids[@]}"
for result in "${cases[@]}"; do
  cat "$result"
  failures=$((failures + $(grep -c '^FAIL' "$result")))
done

# starts_on_x NAME COMMAND ENV...: the program opens its window on the live X display.
starts_on_x() {
  local name=$1 command=$2
  shift 2
  env -i PATH="$PATH" HOME="${HOME:-/tmp}" "$@" "$command" >"$work/starts.log" 2>&1 &
  local pid=$! shown=
  pids+=($pid)
  # Until the window is there, or the program has ended without one.
  shown_or_ended() { window_on_live_x || ! kill -0 "$pid" 2>/dev/null; }
  wait_for shown_or_ended
  window_on_live_x && shown=1
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ -n "$shown" ]; then
    echo "ok: $name: the window opened on X"
  else
    echo "FAIL: $name: no window on X; output [$(cat "$work/starts.log")]"
    failures=$((failures + 1))
  fi
  # The next case looks for a window of its own.
  no_window_on_live_x() { ! window_on_live_x; }
  wait_for no_window_on_live_x
}
window_on_live_x() {
  DISPLAY=$live_x xwininfo -root -tree 2>/dev/null | grep -qF '"Калькулятор Ж9-58Р"'
}

# Wayland unusable, XWayland there: the program opens on X.
starts_on_x "silent Wayland, live X" "$program" "$r" WAYLAND_DISPLAY=silent DISPLAY="$live_x"
if [ -n "$have_weston" ]; then
  starts_on_x "live Wayland without the Wayland plugin, live X" "$no_wayland_plugin" "$r" \
    WAYLAND_DISPLAY=live DISPLAY="$live_x"
fi
exit $((failures != 0))
