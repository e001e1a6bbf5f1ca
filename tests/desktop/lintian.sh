#!/usr/bin/env bash
# lintian, Debian's own package checker, finds no error in the package; its warnings and
# information are shown in the test output.
#   lintian.sh OUT_DIR VERSION
set -euo pipefail
out=$1 version=$2
deb=$out/zh958r_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }
lintian --fail-on error --display-info "$deb"
