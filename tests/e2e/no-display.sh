#!/usr/bin/env bash
# Without a display the program ends at once with one line that says so and a failure status,
# not with a toolkit abort: neither with no display at all nor with one that cannot be opened.
#
#   no-display.sh PROGRAM
set -uo pipefail
program=${1:?the program}
failures=0

# run_case NAME ENV...: the program under `env -i ENV...`, then its status and output.
run_case() {
  local name=$1
  shift
  local output status
  output=$(env -i PATH="$PATH" HOME="${HOME:-/tmp}" "$@" timeout 20 "$program" 2>&1)
  status=$?
  if [ "$status" -eq 0 ] || [ "$status" -ge 124 ]; then
    echo "FAIL: $name: exit status $status"
    failures=$((failures + 1))
  elif [ "$(wc -l <<<"$output")" -ne 1 ] || ! grep -q '^zh958r: no display' <<<"$output"; then
    echo "FAIL: $name: output [$output]"
    failures=$((failures + 1))
  else
    echo "ok: $name: status $status, \"$output\""
  fi
}

run_case "no DISPLAY, no WAYLAND_DISPLAY"
run_case "a DISPLAY that does not open" DISPLAY=:987
exit $((failures != 0))
