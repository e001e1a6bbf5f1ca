#!/usr/bin/env bash
# Starts the installed program the way the desktop menu does, by the Exec line of the installed
# desktop entry with the installed bin directory on PATH, on a virtual X server, and checks that
# its window comes up carrying the application id as its class (which is how the desktop matches
# the window to its menu entry and icon), its title and an icon. The program must run from the
# installed tree alone: every library found by the system's loader, no path into the build.
#   start-installed.sh STAGE PREFIX APP_ID BUILD_DIR
set -euo pipefail
stage=$1 prefix=$2 app_id=$3 build=$4
program=$stage$prefix/bin/zh958r
entry=$stage$prefix/share/applications/$app_id.desktop
title='Калькулятор Ж9-58Р'
status=0
bad() { echo "FAIL: $*" >&2; status=1; }

[ -x "$program" ] || { echo "FAIL: $program is not installed" >&2; exit 1; }
[ -f "$entry" ] || { echo "FAIL: $entry is not installed" >&2; exit 1; }
# The program takes no arguments, so the Exec line holds no field codes to expand.
read -r -a command <<<"$(awk 'index($0, "Exec=") == 1 { print substr($0, 6); exit }' "$entry")"
[ ${#command[@]} -gt 0 ] || { echo "FAIL: $entry has no Exec line" >&2; exit 1; }

# (Outputs are read whole before grep: with pipefail an early-exiting grep -q fails the pipe.)
libraries=$(ldd "$program")
if grep -q 'not found' <<<"$libraries"; then
  echo "$libraries" >&2
  bad "libraries of $program are missing"
fi
dynamic=$(readelf -d "$program")
if grep -E 'R(UN)?PATH' <<<"$dynamic" | grep -F "$(realpath "$build")"; then
  bad "$program still looks for libraries in the build directory"
fi

# The X tools decode window names in the locale they run in: one that every Debian has.
export LC_ALL=C.UTF-8 LANG=C.UTF-8

work=$(mktemp -d)
xvfb_pid='' app_pid=''
# Every process started here must end with the script: a server left running would keep ctest
# waiting on its output forever. Nothing in the cleanup may stop it early.
cleanup() {
  set +e
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# within SECONDS COMMAND...: until COMMAND succeeds, polled, at most SECONDS seconds.
within() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# -displayfd picks a free display number, so parallel tests never share a server. -noreset: the
# server would reset when the client that checks it answers leaves, and turn the program away
# if it connected in that moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
within 30 test -s "$work/display" ||
  { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
display=:$(head -n 1 "$work/display")
# The number is written before the server takes connections: waited for until it answers.
within 30 env DISPLAY="$display" xdpyinfo ||
  { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb does not answer on $display" >&2; exit 1; }

# A user's session: nothing of the build environment, a Russian locale.
mkdir -m 700 "$work/runtime" "$work/home"
env -i DISPLAY="$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  PATH="$stage$prefix/bin:/usr/bin:/bin" LANG=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb \
  "${command[@]}" >"$work/program.log" 2>&1 &
app_pid=$!

app_window() {
  DISPLAY=$display xdotool search --onlyvisible --class "^${app_id//./\\.}\$" 2>/dev/null |
    head -n 1 || true
}
shown_or_ended() { [ -n "$(app_window)" ] || ! kill -0 "$app_pid" 2>/dev/null; }
within 30 shown_or_ended || true
window=$(app_window)
if [ -z "$window" ] && ! kill -0 "$app_pid" 2>/dev/null; then
  cat "$work/program.log" >&2
  wait "$app_pid" && code=0 || code=$?
  app_pid=''
  echo "FAIL: '${command[*]}' ended (status $code) before showing a window" >&2
  exit 1
fi
if [ -z "$window" ]; then
  cat "$work/program.log" >&2
  echo "Visible windows and their classes:" >&2
  for w in $(DISPLAY=$display xdotool search --onlyvisible --name '' 2>/dev/null); do
    DISPLAY=$display xprop -id "$w" WM_CLASS _NET_WM_NAME >&2 || true
  done
  echo "FAIL: no window of class $app_id appeared within 30 s" >&2
  exit 1
fi

props() { DISPLAY=$display xprop -id "$window" "$@"; }
wm_class=$(props WM_CLASS)
grep -qF ", \"$app_id\"" <<<"$wm_class" || bad "window class is not $app_id: $wm_class"
name=$(props _NET_WM_NAME)
grep -qF "\"$title\"" <<<"$name" || bad "window title is not $title: $name"
icon=$(props _NET_WM_ICON)
grep -q 'Icon (32 x 32)' <<<"$icon" || bad "the window carries no 32 x 32 icon"
exit $status
