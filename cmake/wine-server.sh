#!/bin/sh
# The wine server of one wine prefix, for a whole test run:
#
#   wine-server.sh start PREFIX    makes the prefix if it is new, then starts its server and
#                                  keeps it running when no program is left
#   wine-server.sh stop PREFIX     ends the server and every program of the prefix
#
# A server that wine starts on demand ends three seconds after its last program; a program
# that starts just then finds it going ("a wine server seems to be running, but I cannot
# connect to it", "recvmsg: Connection reset by peer"). With one server that stays, no test
# meets a server starting or ending. The ctest fixtures of the Windows build run these two.
set -eu
action=$1
export WINEPREFIX="$2" ZH958R_WINEPREFIX="$2"
# A run cut short leaves no server behind for longer than this, once its last program ended.
linger=1800
case $action in
start)
  # Made (wineboot) as wine-run.sh makes it, under its lock.
  "$(dirname "$0")/wine-run.sh" --version >/dev/null
  # A server already running (the one wineboot started lingers for seconds, or one that a
  # run cut short left) cannot be made persistent: "wineserver -p" would end with status 2.
  # It is waited for, or ended.
  for _ in 1 2 3; do
    timeout 20 wineserver -w || { wineserver -k 2>/dev/null; wineserver -w; } || true
    if wineserver -p"$linger"; then
      exit 0
    fi
  done
  echo "the wine server of $WINEPREFIX could not be started" >&2
  exit 1
  ;;
stop)
  wineserver -k 2>/dev/null || true
  exec timeout 60 wineserver -w
  ;;
*)
  echo "usage: wine-server.sh start|stop PREFIX" >&2
  exit 2
  ;;
esac
