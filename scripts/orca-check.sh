#!/usr/bin/env bash
# What Orca says while the calculator is worked from the keyboard: a check by hand, not a test.
#
#   scripts/orca-check.sh PROGRAM [KEYS...]     e.g. scripts/orca-check.sh build/shell-qt/zh958r
#
# Runs Xvfb, a private D-Bus session with the accessibility bus, openbox, Orca with a speech
# server that writes every utterance to a file instead of speaking, and the program; types the
# keys with xdotool (default: 1 2 Return 3 plus; "click:X,Y" clicks that point of the client
# area, for the keys the keyboard does not reach) and prints what Orca said. ORCA_LANG sets the
# locale, ORCA_KEEP keeps the logs. Needs the packages orca and xdotool; the session is the one
# the screen-reader tests use (tests/a11y/orca_check.py).
set -euo pipefail
program=$(realpath "${1:?give the program}")
shift || true
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own Python, which Orca's modules are installed for.
exec dbus-run-session -- /usr/bin/python3 "$here/../tests/a11y/orca_check.py" "$program" "$@"
