#!/usr/bin/env bash
# Takes the screenshot of the main window shown in README.md: starts the built calculator on a
# virtual X server with a window manager (so the title bar shows), types a few keys and saves
# the window with its frame as a PNG. Locale, DPI and fonts are pinned so the picture only
# changes when the window does.
#   scripts/screenshot.sh [PROGRAM [OUTPUT.png]]
#   defaults: build/shell-qt/zh958r and docs/screenshot.png
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/shell-qt/zh958r}")
output=$(realpath -m "${2:-docs/screenshot.png}")
# What the display shows in the picture: 12 pushed into Y, then 30 typed into X.
keys=(1 2 Return 3 0)

for tool in Xvfb openbox xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -x "$program" ] || { echo "$program is not built: run make build" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x520x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=:$(head -n 1 "$work/display")
mkdir -m 700 "$work/runtime" "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
# The X tools in a locale every Debian has; the program in a Russian one, installed or not.
export LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 QT_SCALE_FACTOR=1
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
LC_ALL= LANG=ru_RU.UTF-8 "$program" >"$work/program.log" 2>&1 &
pids+=($!)

client=''
for _ in $(seq 150); do
  client=$(xdotool search --onlyvisible --class '^org\.zh958r\.Calculator$' 2>/dev/null | head -n 1 || true)
  [ -n "$client" ] && break
  sleep 0.2
done
[ -n "$client" ] || { cat "$work/program.log" >&2; echo "no calculator window appeared" >&2; exit 1; }
sleep 1
xdotool windowactivate --sync "$client" 2>/dev/null || true
for key in "${keys[@]}"; do
  xdotool key --window "$client" --clearmodifiers "$key"
  sleep 0.1
done
sleep 0.5

# The window manager's frame is the client's parent below the root window.
frame=$(xwininfo -tree -id "$client" | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
[ -n "$frame" ] && [ "$frame" != "$root" ] || frame=$client
mkdir -p "$(dirname "$output")"
import -window "$frame" "$output"
echo "$output"
