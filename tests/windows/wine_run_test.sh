#!/bin/sh
# cmake/wine-run.sh around a program: the program's input, output and status pass through
# unchanged, a failing status of the program's own adds nothing, and a failing start that wine
# could have ended itself (here: one shorter than a bound set beyond any start) is told with the
# server's state.
#
#   wine_run_test.sh WINE-RUN DRIVER.exe
set -u
wine_run=$1
driver=$2
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bad() { echo "FAIL: $*" >&2; status=1; }

# The driver's usage message and status 2, and nothing else (the Windows C runtime ends the line
# with CR LF on the standard error).
"$wine_run" "$driver" --bogus >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 2 ] || bad "a wrong option gave status $code, not 2"
[ "$(tr -d '\r' <"$work/err")" = "usage: zh958r-keys [--separator C] < script > states.jsonl" ] ||
  bad "a wrong option wrote: $(cat "$work/err")"

# The script on its input reaches the program: one line, the start.
printf '' | "$wine_run" "$driver" >"$work/out" 2>"$work/err" || bad "an empty script failed"
[ "$(wc -l <"$work/out")" -eq 1 ] && grep -q '"event":"start"' "$work/out" ||
  bad "an empty script printed: $(head -c 300 "$work/out")"

# A failing start taken for one that wine ended: told, with the running server's process.
ZH958R_WINE_QUICK_MS=1000000 "$wine_run" "$driver" --bogus >"$work/out" 2>"$work/err"
grep -q '^wine-run.sh: wine ended with status 2 after [0-9]* ms, before a Windows program could run: .*lock was held by [0-9][0-9]*; now socket present' \
  "$work/err" || bad "a start wine failed was told as: $(cat "$work/err")"
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
