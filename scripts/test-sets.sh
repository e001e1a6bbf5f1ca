#!/usr/bin/env bash
# Runs ctest in each build directory given, every one whatever the ones before it gave, and
# then prints each set's result and every test that failed in any of them. Exit status 1 when
# any set failed, so that no failure of a later set stays hidden behind one of an earlier set.
#
#   test-sets.sh JOBS NAME=BUILD_DIR...
set -uo pipefail
jobs=$1
shift
results=()
failed=()
status=0
for set in "$@"; do
  name=${set%%=*}
  dir=${set#*=}
  echo "=== $name tests: ctest in $dir"
  log=$(mktemp)
  start=$SECONDS
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
  code=${PIPESTATUS[0]}
  took="$((SECONDS - start)) s"
  # ctest's own summary: "N% tests passed, M tests failed out of T", then the failed ones.
  summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)
  if [ "$code" -eq 0 ]; then
    results+=("$name: passed (${summary:-no summary}) in $took")
  else
    status=1
    results+=("$name: FAILED (${summary:-ctest ended with status $code}) in $took")
    while IFS= read -r line; do
      failed+=("$name: $line")
    done < <(sed -n '/^The following tests FAILED:/,$ { /^[[:space:]]\+[0-9]\+ - /p }' "$log" |
      sed 's/^[[:space:]]*//')
  fi
  rm -f "$log"
done
echo
echo "=== results"
printf '%s\n' "${results[@]}"
if [ "${#failed[@]}" -gt 0 ]; then
  echo
  echo "=== failed tests"
  printf '%s\n' "${failed[@]}"
fi
exit "$status"
