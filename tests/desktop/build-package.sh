#!/usr/bin/env bash
# Builds the Debian package of the build directory into an empty output directory.
#   build-package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
ls "$out"/*.deb
