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
    # What wineboot writes goes to a file, not a pipe: the wine server it starts keeps its
    # standard error, and a reader of a pipe would wait for the server to end. It is shown
    # when wineboot fails, as the cause.
    said=$(mktemp)
    if ! wineboot -i >"$said" 2>&1; then
      echo "wine-run.sh: wineboot could not make the wine prefix $WINEPREFIX:" >&2
      cat "$said" >&2
      rm -f "$said"
      exit 1
    fi
    rm -f "$said"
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

# server_dir: the directory of the prefix's wine server, server-DEVICE-INODE of the prefix in a
# root that depends on the build of wine: Debian's keeps it under /run/user/UID/wine where that
# exists, else in a directory of its own named in the prefix's file "wineserver"; wine's own
# under /tmp/.wine-UID. The first that holds one, else the first.
server_dir() {
  name=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  first=
  for root in "${TMPDIR:-/tmp}/$(cat "$WINEPREFIX/wineserver" 2>/dev/null)" \
    "/run/user/$(id -u)/wine" "/tmp/.wine-$(id -u)"; do
    [ -d "$root/$name" ] && { echo "$root/$name"; return; }
    : "${first:=$root/$name}"
  done
  echo "$first"
}

# lock_holder DIR: the process that holds the server lock in DIR, the running server; none.
lock_holder() {
  holder=
  [ -f "$1/lock" ] && holder=$(awk -v inode=":$(stat -c %i "$1/lock")" \
    '$2 == "POSIX" && substr($6, length($6) - length(inode) + 1) == inode { print $5 }' /proc/locks)
  echo "${holder:-none}"
}

# server_state DIR: what is known of the server there, in one line.
server_state() {
  [ -S "$1/socket" ] && socket=present || socket=absent
  servers=
  for pid in $(pgrep -x 'wineserver(64)?'); do
    [ "$(readlink "/proc/$pid/cwd")" = "$1" ] &&
      servers="$servers $pid (up $(ps -o etimes= -p "$pid" | tr -d ' ') s)"
  done
  echo "socket $socket, lock held by $(lock_holder "$1"), servers running there:${servers:- none}"
}

# The program runs as a child of this script, which passes on the signals that end it. Wine can
# itself end a start with a failing status and, under WINEDEBUG=-all, without a word:
# - a wine client that finds no server starts one and, when that one fails (killed while it
#   starts, as "wineserver -k" does to whoever holds the lock), exits with the server's status,
#   within milliseconds, sooner than a program under wine (the driver's usage message takes
#   70-100 ms here, and once took 26 ms under wine 10 on Debian 13: the bound stays well below);
# - a server that ends while a program starts or runs ends the program with status 1, or 0 as
#   if it had succeeded ("wineserver -k" did both in trials).
# A failing start is told on the standard error, with the server's state, so that it is never
# taken for the program's own failure, when it was shorter than ZH958R_WINE_QUICK_MS or when the
# server running at its start is already gone at its end (the server may still be ending then).
quick_ms=${ZH958R_WINE_QUICK_MS:-15}
dir=$(set +e; server_dir 2>/dev/null)
before=$(set +e; lock_holder "$dir" 2>&1)
# A child started in the background reads /dev/null unless given this script's input.
if { true <&0; } 2>/dev/null; then exec 3<&0; else exec 3</dev/null; fi
started=$(date +%s%N)
wine "$@" <&3 3<&- &
child=$!
exec 3<&-
for signal in HUP INT TERM; do
  trap 'passed=yes; kill -'"$signal"' "$child" 2>/dev/null' "$signal"
done
# wait returns early when a signal was passed on: then the child's own end is waited for.
while :; do
  passed= status=0
  wait "$child" || status=$?
  [ -n "$passed" ] || break
done
took=$((($(date +%s%N) - started) / 1000000))
if [ "$status" -ne 0 ]; then
  after=$(set +e; lock_holder "$dir" 2>&1)
  why=
  if [ "$took" -lt "$quick_ms" ]; then
    why="before a Windows program could run"
  elif [ "$before" != none ] && [ "$after" != "$before" ]; then
    why="and its wine server, process $before when it started, has ended"
  fi
  [ -z "$why" ] || echo "wine-run.sh: wine ended with status $status after $took ms, $why:" \
    "wine $* in $WINEPREFIX (WINEDEBUG=$WINEDEBUG). Its server's directory: $dir; before" \
    "the start the lock was held by $before; now $(set +e; server_state "$dir" 2>&1)." >&2
fi
# ZH958R_WINE_LOG=FILE: each start's status, length in ms and command, one line each, for
# counting how often wine fails to start over many runs.
if [ -n "$ZH958R_WINE_LOG" ]; then
  echo "$status $took $*" >>"$ZH958R_WINE_LOG"
fi
exit "$status"
