#!/usr/bin/env bash
# The installed manual page formats without a single warning from man and groff, as lintian's
# own check runs it, and documents the program under its name.
#   check-manpage.sh STAGE PREFIX
set -euo pipefail
stage=$1 prefix=$2
page=$stage$prefix/share/man/man1/zh958r.1.gz
[ -f "$page" ] || { echo "FAIL: $page is not installed" >&2; exit 1; }
gzip -t "$page"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "FAIL: man warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")
grep -q '^NAME' <<<"$text" && grep -q 'zh958r - ' <<<"$text" ||
  { echo "FAIL: no NAME section for zh958r" >&2; exit 1; }
