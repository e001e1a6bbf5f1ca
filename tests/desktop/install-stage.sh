#!/usr/bin/env bash
# Installs the build into an empty staging directory, the way a packager does with DESTDIR.
#   install-stage.sh BUILD_DIR STAGE PREFIX
set -euo pipefail
build=$1 stage=$2 prefix=$3
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix"
