#!/usr/bin/env bash
# What Orca says while the calculator is worked from the keyboard: a check by hand, not a test.
#
#   scripts/orca-check.sh PROGRAM [KEYS...]     e.g. scripts/orca-check.sh build/shell-qt/zh958r
#
# Runs Xvfb, a private D-Bus session with the accessibility bus, openbox, Orca with a speech
# server that writes every utterance to a file instead of speaking, and the program; types the
# keys with xdotool (default: 1 2 Return 3 plus; "click:X,Y" clicks that point of the client
# area, for the keys the keyboard does not reach) and prints what Orca said. Needs the packages
# orca and xdotool.
set -euo pipefail
program=$(realpath "${1:?give the program}")
shift || true
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap '[ -n "${ORCA_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
keys=("$@")
[ ${#keys[@]} -gt 0 ] || keys=(1 2 Return 3 plus)

mkdir -p "$work/prefs" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/prefs/user-settings.conf" <<JSON
{"general": {"speechServerFactory": "zh958r_speech_recorder",
             "speechFactoryModules": ["zh958r_speech_recorder"], "enableSpeech": true,
             "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"],
                          "speechServerFactory": "zh958r_speech_recorder",
                          "speechFactoryModules": ["zh958r_speech_recorder"]}},
 "pronunciations": {}, "keybindings": {}}
JSON

export ZH958R_SPEECH_LOG="$work/speech.log" PYTHONPATH="$here/orca" XDG_RUNTIME_DIR="$work/runtime"
export LANG=${ORCA_LANG:-ru_RU.UTF-8} LC_ALL=${ORCA_LANG:-ru_RU.UTF-8}
: >"$ZH958R_SPEECH_LOG"
dbus-run-session -- bash -c '
  set -u
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"'"$work"'/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [ -s "'"$work"'/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "'"$work"'/display")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  openbox --sm-disable 2>/dev/null & wm=$!
  sleep 1
  orca -u "'"$work"'/prefs" --debug-file "'"$work"'/orca-debug.log" >/dev/null 2>&1 & orca=$!
  sleep 4
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb "'"$program"'" \
    >/dev/null 2>&1 & prog=$!
  sleep 4
  win=$(xdotool search --sync --onlyvisible --pid $prog | head -1)
  info=$(xwininfo -id "$win")
  X=$(awk "/Absolute upper-left X/ {print \$4}" <<<"$info")
  Y=$(awk "/Absolute upper-left Y/ {print \$4}" <<<"$info")
  HEIGHT=$(awk "/^ *Height:/ {print \$2}" <<<"$info")
  client_top=$((Y + HEIGHT - 364))
  echo "window $win at $X,$Y height $HEIGHT" >&2
  for k in '"${keys[*]}"'; do
    case $k in
      click:*) IFS=, read -r cx cy <<<"${k#click:}"
               xdotool mousemove $((X + cx)) $((client_top + cy)) click 1 ;;
      *) xdotool key "$k" ;;
    esac
    sleep 0.7
  done
  sleep 2
  # Orca does not end on SIGTERM while it holds the session.
  kill -KILL $orca 2>/dev/null
  kill $prog $wm $bus $xvfb 2>/dev/null
  wait 2>/dev/null
' &
session=$!
# Whatever happens, no Orca outlives the check: a second Orca would quit at once.
trap '[ -n "${ORCA_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"; pkill -P $session 2>/dev/null' EXIT
wait $session || true
cat "$ZH958R_SPEECH_LOG"
