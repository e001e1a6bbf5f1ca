#!/bin/sh
# Runs a Windows program under wine in a private wine prefix, without wine's own messages and
# without the Mono and Gecko installers: ZH958R_WINEPREFIX, else wineprefix/ in the current
# build directory (found upwards from the working directory by its CMakeCache.txt).
# The prefix is created on first use.
set -e
if [ -z "$ZH958R_WINEPREFIX" ]; then
  dir=$(pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || dir=$(pwd)
  ZH958R_WINEPREFIX=$dir/wineprefix
fi
export WINEPREFIX="$ZH958R_WINEPREFIX"
export WINEDEBUG=-all
# Nor does wine's menu builder turn the Start-menu shortcuts of an installer into entries of
# the desktop's menu in the developer's home directory.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A prefix is ready once wineboot has made it. Its system.reg is no sign of that: the wine server
# writes the registry only when it ends, seconds after wineboot has returned.
if [ ! -f "$WINEPREFIX/.made" ]; then
  mkdir -p "$WINEPREFIX"
  # Several tests may start at once: one of them creates the prefix, the others wait for it.
  flock "$WINEPREFIX.lock" sh -c \
    '[ -f "$WINEPREFIX/.made" ] || { wineboot -i >/dev/null 2>&1 && touch "$WINEPREFIX/.made"; }'
fi
# Wine's desktop process of a prefix (explorer.exe) belongs to the X display of the program
# that started it, and ends with that display. A window program that follows on another X
# server, in the same prefix, waits until the desktop of the one before has gone, for at most
# 30 s: started sooner, it would join a desktop whose display is no more.
if [ -n "${DISPLAY:-}" ]; then
  for _ in $(seq 300); do
    stale=
    for comm in /proc/[0-9]*/comm; do
      read -r name <"$comm" 2>/dev/null || continue
      [ "$name" = explorer.exe ] || continue
      environ=$(tr '\0' '\n' <"${comm%comm}environ" 2>/dev/null) || continue
      printf '%s\n' "$environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
      printf '%s\n' "$environ" | grep -qxF "DISPLAY=$DISPLAY" || stale=1
    done
    [ -z "$stale" ] && break
    sleep 0.1
  done
fi
exec wine "$@"
