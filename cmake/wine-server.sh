#!/bin/sh
# The wine server of one wine prefix, kept running while the tests of the prefix run:
#
#   wine-server.sh start PREFIX        makes the prefix if it is new, starts its server and
#                                      wine's services, and keeps them when no program is left
#   wine-server.sh stop PREFIX         ends the server and every program of the prefix
#   wine-server.sh run PREFIX COMMAND...
#                                      COMMAND with the prefix's server and services started
#                                      before it and ended after it; COMMAND's exit status.
#                                      The services start in the locale ZH958R_WINE_LOCALE,
#                                      that of COMMAND's programs: wine takes the prefix's
#                                      locale settings from wineboot.
#
# A server that wine starts on demand ends when its last program has ended (at once with
# Debian's wine, whose wineserver command passes -p0; three seconds after with wine's own); a
# program that starts just then finds it going ("a wine server seems to be running, but I cannot
# connect to it", "recvmsg: Connection reset by peer", or an end without a word: wine-run.sh).
# With one server that stays, no test meets a server starting or ending. The ctest fixtures of
# the Windows build start and stop the server of the console programs' prefix once for the run.
# The window tests each run with one server of their own, in turn ("run"): wine keeps a
# desktop's screen (its size) in the server, and each window test has an X server of its own.
set -eu
action=$1
prefix=$2
shift 2
export WINEPREFIX="$prefix" ZH958R_WINEPREFIX="$prefix"
here=$(dirname "$0")
# A run cut short leaves no server behind for longer than this, once its last program ended.
linger=1800

# start_server: the prefix made (as wine-run.sh makes it), then its server. One already
# running (the one wineboot started lingers for seconds, or one that a run cut short left)
# cannot be made persistent: "wineserver -p" would end with status 2. It is waited for, or
# ended. The server gets none of the caller's output: ctest waits for the end of a test's
# output, and would wait for the server till the end of the run.
start_server() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$here/wine-run.sh" --version >/dev/null
  for _ in 1 2 3; do
    timeout 20 wineserver -w || stop_server || true
    if wineserver -p"$linger" </dev/null >/dev/null 2>&1; then
      return 0
    fi
  done
  echo "the wine server of $WINEPREFIX could not be started" >&2
  return 1
}

# A server asked to end ends at its next turn of its loop; wine 10's has been seen spinning
# in a loop of its own instead (at full CPU, answering nothing), and "wineserver -k" then
# waits for it for ever: after a minute it is killed outright, and said so.
stop_server() {
  asked=0 # not "status": that of "run" is COMMAND's
  timeout 60 wineserver -k 2>/dev/null || asked=$?
  if [ "$asked" -eq 124 ]; then
    echo "wine-server.sh: the wine server of $WINEPREFIX did not end within 60 s when asked;" \
      "killed" >&2
    timeout 60 wineserver -k9 2>/dev/null || true
  fi
  timeout 60 wineserver -w
}

# start_services: wine's services (services.exe, winedevice.exe, plugplay.exe), which live as
# long as the server: started here, on no display, they hold no output of a test's either.
start_services() {
  (unset DISPLAY WAYLAND_DISPLAY && exec "$here/wine-run.sh" wineboot) </dev/null >/dev/null 2>&1
}

case $action in
start)
  start_server
  start_services
  ;;
stop)
  stop_server
  ;;
run)
  start_server
  locale=${ZH958R_WINE_LOCALE:-C.UTF-8}
  LC_ALL=$locale LANG=$locale start_services
  status=0
  "$@" || status=$?
  stop_server || true
  exit "$status"
  ;;
*)
  echo "usage: wine-server.sh start|stop PREFIX, or wine-server.sh run PREFIX COMMAND..." >&2
  exit 2
  ;;
esac
