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
  # the screen-reader test: the accessibility bus and Debian's Python with its AT-SPI bindings
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  # the Windows program, cross-compiled, and its tests under wine
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  # the math functions correctly rounded by MPFR (with GMP): Debian's libraries on Linux; for
  # the Windows program scripts/mingw-gmp-mpfr.sh cross-builds the same versions from Debian's
  # source packages, which takes apt-get source and dpkg-architecture (dpkg-dev), xz for the
  # tarballs and m4 for GMP's configure
  libmpfr-dev libgmp-dev dpkg-dev xz-utils m4
  # running natively on Wayland (Qt's Wayland platform plugin, recommended by the package), and
  # its tests: weston as a headless compositor, wl-copy and wl-paste as another program's clipboard
  qt6-wayland weston wl-clipboard
  # the Windows packages: the installer (makensis) and the portable zip
  nsis zip
  # the sanitizer build and the fuzzers (make sanitize, make fuzz): clang, its sanitizer
  # runtimes, libFuzzer, and llvm-symbolizer for the stack traces of their reports
  clang-14 libclang-rt-14-dev libfuzzer-14-dev llvm-14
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
