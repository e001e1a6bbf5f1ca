#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the calculator need, and
# only those that are missing. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  qt6-base-dev
  # the window program asks the X server for a display before Qt starts
  libxcb1-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3
  # localedef and the locale sources: the engine tests generate a Russian locale
  locales
  # end-to-end tests of the real program under a virtual X server
  xvfb xauth xdotool xclip x11-utils openbox imagemagick
  # fonts with Cyrillic letters for the window
  fonts-liberation fonts-dejavu-core
  # desktop integration and the Debian package: validators, dpkg-shlibdeps, lintian, man
  desktop-file-utils appstream dpkg-dev lintian fakeroot file man-db groff-base binutils
  # the Windows program, cross-compiled, and its tests under wine
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  # make bench: the start-up probe watches the X server with Xlib (the bare windows it is
  # compared with need only what the programs need)
  libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
