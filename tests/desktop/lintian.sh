#!/usr/bin/env bash
# lintian, Debian's own package checker, finds neither an error nor a warning in the package (a
# warning such as a desktop command missing from the package is a real fault too); its
# informational tags are shown in the test output.
#   lintian.sh OUT_DIR VERSION
set -euo pipefail
out=$1 version=$2
deb=$out/zh958r_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }
lintian --fail-on error,warning --display-info "$deb"
