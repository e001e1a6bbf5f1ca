#!/usr/bin/env bash
# The window title as every X client reads it, the legacy WM_NAME as well as _NET_WM_NAME,
# whatever locale the program is started in: none at all, the ASCII "C", a Russian one that is
# not installed, installed in UTF-8, installed in an 8-bit character set.
#   title.sh PROGRAM
set -uo pipefail
unset XDG_SESSION_TYPE WAYLAND_DISPLAY
program=$1
title='Калькулятор Ж9-58Р'
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# The X tools decode the titles into the locale they run in: one that every Debian has.
export LC_ALL=C.UTF-8

# Locales of our own, looked up through LOCPATH: "none" holds only C.UTF-8, so a Russian locale
# is surely missing; "ru" has it in UTF-8 and in KOI8-R.
mkdir -p "$work/none" "$work/ru"
for dir in none ru; do
  ln -s /usr/lib/locale/C.utf8 "$work/$dir/C.utf8"
done
for charset in UTF-8 KOI8-R; do
  localedef -c -i ru_RU -f "$charset" "$work/ru/ru_RU.$charset" >"$work/localedef.log" 2>&1
  [ -f "$work/ru/ru_RU.$charset/LC_CTYPE" ] || {
    cat "$work/localedef.log"
    echo "FAIL: localedef did not make ru_RU.$charset"
    exit 1
  }
done

start_x_server 800 600

# what | locale variables of the program (besides DISPLAY, PATH, HOME)
while IFS='|' read -r what vars; do
  env -i DISPLAY="$DISPLAY" PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" $vars \
    "$program" >"$work/program.log" 2>&1 &
  pid=$!
  pids+=($pid)
  program_window() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1; }
  shown() { [ -n "$(program_window)" ]; }
  wait_for shown
  window=$(program_window)
  if [ -z "$window" ]; then
    echo "FAIL: $what: no window"
    cat "$work/program.log"
    failures=$((failures + 1))
  else
    for property in WM_NAME _NET_WM_NAME; do
      actual=$(xprop -notype -id "$window" "$property")
      if [ "$actual" = "$property = \"$title\"" ]; then
        echo "ok: $what: $property"
      else
        echo "FAIL: $what: expected [$property = \"$title\"], got [$actual]"
        failures=$((failures + 1))
      fi
    done
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done <<TABLE
no locale variable|
LANG=C|LANG=C
Russian, not installed|LOCPATH=$work/none LANG=ru_RU.UTF-8
Russian in UTF-8|LOCPATH=$work/ru LC_ALL=ru_RU.UTF-8
Russian in KOI8-R|LOCPATH=$work/ru LANG=ru_RU.KOI8-R
TABLE

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
