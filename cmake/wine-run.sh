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
# Wine copies its libraries into every prefix, some 700 MB of the prefix: a new prefix shares
# them, as hard links, with a prefix made before it beside it (the build directory's prefixes).
# Wine writes them only when it brings a prefix up to a new wine version, and then the same.
if [ ! -f "$WINEPREFIX/.made" ]; then
  mkdir -p "$WINEPREFIX"
  # Several tests may start at once: one of them creates the prefix, the others wait for it;
  # the prefixes side by side are made one at a time, so that each one after the first finds
  # one made to share with.
  flock "${WINEPREFIX%/*}/wineprefixes.lock" sh -c '
    [ -f "$WINEPREFIX/.made" ] && exit 0
    wineboot -i >/dev/null 2>&1 || exit 1
    windows=drive_c/windows
    for other in "${WINEPREFIX%/*}"/wineprefix*; do
      [ "$other" != "$WINEPREFIX" ] && [ -f "$other/.made" ] || continue
      (cd "$WINEPREFIX/$windows" && find . -type f -size +64k) | while IFS= read -r file; do
        if cmp -s "$WINEPREFIX/$windows/$file" "$other/$windows/$file"; then
          ln -f "$other/$windows/$file" "$WINEPREFIX/$windows/$file"
        fi
      done
      break
    done
    touch "$WINEPREFIX/.made"'
fi
exec wine "$@"
