#!/usr/bin/env bash
# Installs the Debian packages the calculator needs, only those that are missing, through sudo
# when not root.
#   install-deps.sh run     building and running the program (make run)
#   install-deps.sh test    that, and everything the tests, the Windows build and the Debian
#                           package need (make test, make windows, make package)
set -euo pipefail

# Building and running, without recommended packages: the window needs none of them (the Qt
# platform plugins and fontconfig are dependencies of Qt itself).
run_packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  # the window program asks the X server for a display before Qt starts
  libxcb1-dev
  # the context menu reads the Wayland clipboard with libwayland, beside Qt's platform interface
  libwayland-dev qt6-base-private-dev
  # the engine's math functions, correctly rounded by MPFR (with GMP)
  libmpfr-dev libgmp-dev
  # fonts with Cyrillic letters for the window
  fonts-liberation fonts-dejavu-core
)

# The tests, also without recommended packages: every test passes without them on a fresh
# Debian 12. A recommended package that a test comes to need is named here.
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3
  # the format check of the sources
  clang-format
  # localedef and the locale sources: the engine tests generate a Russian locale
  locales
  # end-to-end tests of the real program under a virtual X server
  xvfb xauth xdotool xclip x11-utils openbox imagemagick
  # desktop integration and the Debian package: validators, dpkg-buildflags, dpkg-shlibdeps,
  # lintian, man
  desktop-file-utils appstream dpkg-dev lintian fakeroot file man-db groff-base binutils
  # the screen-reader test: the accessibility bus and Debian's Python with its AT-SPI bindings
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  orca # the keyboard-only tasks, checked by what the screen reader itself says (tests/a11y)
  # the Windows program, cross-compiled, and its tests under wine
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  # for the Windows program scripts/mingw-gmp-mpfr.sh cross-builds the same GMP and MPFR as the
  # run list's from Debian's source packages, which takes apt-get source and dpkg-architecture
  # (dpkg-dev), xz for the tarballs and m4 for GMP's configure
  dpkg-dev xz-utils m4
  # running natively on Wayland (Qt's Wayland platform plugin, recommended by the package), and
  # its tests: weston as a headless compositor, wl-copy and wl-paste as another program's clipboard
  qt6-wayland weston wl-clipboard
  # the Windows packages: the installer (makensis) and the portable zip
  nsis zip
  # the sanitizer build and the fuzzers (make sanitize, make fuzz): clang, its sanitizer
  # runtimes, libFuzzer, and llvm-symbolizer for the stack traces of their reports
  clang-14 libclang-rt-14-dev libfuzzer-14-dev llvm-14
  # make bench: the start-up probe watches the X server with Xlib (the bare windows it is
  # compared with need only what the programs need)
  libx11-dev
)

usage() {
  echo "usage: $0 run|test" >&2
  exit 2
}
[ $# -eq 1 ] || usage
case $1 in
run | test) ;;
*) usage ;;
esac

missing_of() {
  local p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || echo "$p"
  done
}
mapfile -t missing_run < <(missing_of "${run_packages[@]}")
missing_test=()
if [ "$1" = test ]; then
  mapfile -t missing_test < <(missing_of "${test_packages[@]}")
fi
if [ ${#missing_run[@]} -eq 0 ] && [ ${#missing_test[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "Missing: ${missing_run[*]} ${missing_test[*]}; install them as root (there is no sudo)" >&2
    exit 1
  }
  sudo=(sudo)
fi
# Another apt or an unattended upgrade may be running: wait for it rather than fail at once.
# (sudo keeps no environment of its own: the frontend is passed through env.)
lock_wait=600
apt_get() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -q -o DPkg::Lock::Timeout=$lock_wait "$@"
}

# apt-get update takes the package lists' lock, for which apt has no timeout of its own.
update() {
  local i log
  log=$(mktemp)
  for ((i = 0; i < lock_wait / 5; i++)); do
    if apt_get update >"$log" 2>&1; then
      rm -f "$log"
      return 0
    fi
    grep -q 'Could not get lock' "$log" || break
    [ "$i" -gt 0 ] || echo "Waiting for another package manager to finish..."
    sleep 5
  done
  cat "$log" >&2
  rm -f "$log"
  return 1
}

# install with|without PACKAGE...: with or without their recommended packages, from the package
# lists there are, updating them first when there are none (a fresh system) and once more when
# they turn out to be stale.
updated=
install() {
  local recommends=()
  [ "$1" = with ] || recommends=(--no-install-recommends)
  shift
  if [ -z "$updated" ] && [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -print -quit)" ]; then
    update
    updated=1
  fi
  echo "Installing: $*"
  apt_get install -y "${recommends[@]}" "$@" && return 0
  [ -z "$updated" ] || return 1
  echo "Installing failed; updating the package lists and trying again."
  update
  updated=1
  apt_get install -y "${recommends[@]}" "$@"
}

if [ ${#missing_run[@]} -gt 0 ]; then
  install without "${missing_run[@]}"
fi
if [ ${#missing_test[@]} -gt 0 ]; then
  install without "${missing_test[@]}"
fi
