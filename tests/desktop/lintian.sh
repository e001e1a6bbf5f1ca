#!/usr/bin/env bash
# lintian, Debian's own package checker, finds nothing in the package, down to its informational
# and pedantic tags: a warning such as a desktop command missing from the package is a real
# fault, and so is a binary built without Debian's hardening flags or shipped with the
# compiler's notes.
#   lintian.sh OUT_DIR VERSION
set -euo pipefail
out=$1 version=$2
deb=$out/zh958r_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb"
