#!/usr/bin/env bash
# GMP and MPFR as static libraries for 64-bit Windows, for the cross build of `make windows`.
#
#   mingw-gmp-mpfr.sh        prints the folder that holds include/{gmp,mpfr}.h and lib/lib{gmp,mpfr}.a
#
# They are built from Debian's own source packages, of exactly the versions of the Linux
# libraries installed here (libgmp-dev, libmpfr-dev), so that both programs run the same MPFR.
# A build takes a few minutes, so it is kept outside the clone, in a folder named by the two
# source versions (ZH958R_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/zh958r), and built only when
# that folder is not complete yet: on a fresh machine the first `make windows` builds it.
# apt-get source needs deb-src entries; where the system has none, one is added beside each
# Debian entry of the system's sources (same mirror, suites and components), once.
# Progress goes to standard error, the folder alone to standard output.
set -euo pipefail

host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc)}
log() { echo "mingw-gmp-mpfr: $*" >&2; }

# The source package and version each Linux library was built from: "gmp 2:6.2.1+dfsg1-1.1".
source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1" 2>/dev/null ||
    { log "$1 is not installed (make deps installs it)"; exit 1; }
}
read -r gmp_source gmp_version <<<"$(source_of libgmp-dev)"
read -r mpfr_source mpfr_version <<<"$(source_of libmpfr-dev)"

cache=${ZH958R_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zh958r}
# The epoch ("2:") is left out of the folder name.
prefix=$cache/mingw-gmp-mpfr-${gmp_version#*:}-${mpfr_version#*:}
if [ -f "$prefix/complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# Two builds started at once (make -j, two clones): the second waits for the first.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/complete" ]; then
  echo "$prefix"
  exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Whether apt knows the source package at exactly this version.
known_source() {
  apt-cache showsrc "$1" 2>/dev/null | grep -qx "Version: $2"
}

# deb-src entries for the Debian entries of the system's sources, in files of our own.
add_source_entries() {
  local added=0 header='# Added by zh958r scripts/mingw-gmp-mpfr.sh: sources for apt-get source.'
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # deb822 stanzas: each one of type "deb" again as "deb-src", comments left out.
    local stanzas
    stanzas=$(awk 'BEGIN { RS = ""; FS = "\n" }
      {
        out = ""; binary = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          if ($i ~ /^Types:/) { if ($i ~ /[ \t]deb([ \t]|$)/) binary = 1; continue }
          out = out $i "\n"
        }
        if (binary) printf "Types: deb-src\n%s\n", out
      }' /etc/apt/sources.list.d/debian.sources)
    if [ -n "$stanzas" ]; then
      log "adding deb-src entries in /etc/apt/sources.list.d/zh958r-deb-src.sources"
      printf '%s\n%s\n' "$header" "$stanzas" |
        "${sudo[@]}" tee /etc/apt/sources.list.d/zh958r-deb-src.sources >/dev/null
      added=1
    fi
  fi
  if [ -f /etc/apt/sources.list ]; then
    # One-line entries: "deb [options] URI suite components" again as "deb-src ...".
    local lines
    lines=$(awk '$1 == "deb" { $1 = "deb-src"; print }' /etc/apt/sources.list)
    if [ -n "$lines" ]; then
      log "adding deb-src entries in /etc/apt/sources.list.d/zh958r-deb-src.list"
      printf '%s\n%s\n' "$header" "$lines" |
        "${sudo[@]}" tee /etc/apt/sources.list.d/zh958r-deb-src.list >/dev/null
      added=1
    fi
  fi
  if [ "$added" -eq 0 ]; then
    log "no Debian entries in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list"
    exit 1
  fi
}

if ! known_source "$gmp_source" "$gmp_version" || ! known_source "$mpfr_source" "$mpfr_version"
then
  if [ ! -f /etc/apt/sources.list.d/zh958r-deb-src.sources ] &&
     [ ! -f /etc/apt/sources.list.d/zh958r-deb-src.list ]; then
    add_source_entries
  fi
  log "apt-get update"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
  for s in "$gmp_source $gmp_version" "$mpfr_source $mpfr_version"; do
    # shellcheck disable=SC2086
    known_source $s || { log "apt knows no source package $s"; exit 1; }
  done
fi

work=$prefix.build
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
# fetch_source NAME VERSION: the source package unpacked into NAME-UPSTREAM_VERSION. When apt
# cannot fetch all of it, each part is fetched on its own (checked against the hashes apt
# knows); when only Debian's changes are missing, the original tarball is built alone, and said
# so, since the Linux library has those changes and the Windows one then has not.
fetch_source() {
  local name=$1 version=$2 upstream uri file size hash orig='' missing=()
  upstream=${version#*:}
  upstream=${upstream%-*}
  log "apt-get source $name=$version"
  apt-get source -qq --only-source "$name=$version" >&2 && return 0
  log "apt-get source $name=$version failed; fetching its files one by one"
  rm -rf "${name:?}-$upstream" "${name}_"*
  while read -r uri file size hash; do
    uri=${uri#\'}
    uri=${uri%\'}
    if /usr/lib/apt/apt-helper -qq download-file "$uri" "$file" "$hash" >&2; then
      [[ $file != *.orig.tar.* ]] || orig=$file
    else
      log "could not download $file ($size bytes) from $uri"
      missing+=("$file")
    fi
  done < <(apt-get source --print-uris -qq --only-source "$name=$version" | grep "^'")
  if [ ${#missing[@]} -eq 0 ]; then
    dpkg-source -x ./*"${name}_"*.dsc "$name-$upstream" >&2 && return 0
    log "dpkg-source could not unpack $name $version"
    exit 1
  fi
  local part
  for part in "${missing[@]}"; do
    case $part in
    *.debian.tar.* | *.diff.gz | *.dsc) ;;
    *) log "the original source $part of $name $version is missing: nothing to build from"; exit 1 ;;
    esac
  done
  [ -n "$orig" ] || { log "$name $version has no original tarball"; exit 1; }
  log "WARNING: building $name from its original tarball $orig alone, WITHOUT Debian's changes" \
    "(${missing[*]} could not be downloaded): the Windows program's $name is not exactly the" \
    "Linux one"
  mkdir "$name-$upstream"
  tar -xf "$orig" -C "$name-$upstream" --strip-components=1
  echo "$name $version: built from $orig without ${missing[*]}" >>"$work/without-debian-changes"
}
fetch_source "$gmp_source" "$gmp_version"
fetch_source "$mpfr_source" "$mpfr_version"
gmp_dir=$(find . -maxdepth 1 -type d -name "$gmp_source-*" | head -1)
mpfr_dir=$(find . -maxdepth 1 -type d -name "$mpfr_source-*" | head -1)
[ -n "$gmp_dir" ] && [ -n "$mpfr_dir" ] || { log "the unpacked sources are missing"; exit 1; }

# Debian's GMP source leaves the manual out (it is not free enough for main) and its patch
# Exclude-doc-Makefile takes doc/ out of Makefile.am and configure.ac; Debian's build then
# regenerates configure and Makefile.in with autoreconf. The same two changes, made to the
# generated files, spare the autotools here.
if [ ! -f "$gmp_dir/doc/Makefile.in" ]; then
  sed -i 's| doc/Makefile tune/Makefile| tune/Makefile|' "$gmp_dir/configure"
  sed -i 's|^SUBDIRS = \(.*\) doc$|SUBDIRS = \1|' "$gmp_dir/Makefile.in"
  if grep -q ' doc/Makefile tune/Makefile' "$gmp_dir/configure" ||
     grep -q '^SUBDIRS = .* doc$' "$gmp_dir/Makefile.in"; then
    log "GMP's configure or Makefile.in still names doc/"; exit 1
  fi
fi

build=$(dpkg-architecture -qDEB_BUILD_GNU_TYPE 2>/dev/null || "$gmp_dir/config.guess")
# The compilers of the posix thread model, as the programs use (cmake/mingw-w64-x86_64.cmake).
cc=$host-gcc-posix
command -v "$cc" >/dev/null || cc=$host-gcc
common=(--build="$build" --host="$host" --prefix="$prefix" --disable-shared --enable-static)

# GMP as configure chooses it for the host, with its generic x86-64 assembly. At the 64 bits
# the calculator asks for, the function keys cost the same with --disable-assembly (within the
# noise, under wine) and the build takes as long, so nothing is changed from the default.
log "GMP: configure and build ($jobs jobs)"
mkdir gmp-build
(cd gmp-build && "../$gmp_dir/configure" "${common[@]}" CC="$cc" >configure.log 2>&1 &&
  make -j "$jobs" >make.log 2>&1 && make install >install.log 2>&1) || {
  log "the GMP build failed; its logs are in $work/gmp-build"; exit 1; }

log "MPFR: configure and build ($jobs jobs)"
mkdir mpfr-build
# Only the library (src/): no documentation, no tests, no tuning programs. configure cannot
# test for thread-local storage when cross-compiling and builds MPFR without it: its state is
# then process-wide, which is enough for a program that computes on one thread.
(cd mpfr-build && "../$mpfr_dir/configure" "${common[@]}" CC="$cc" --with-gmp="$prefix" \
  >configure.log 2>&1 && make -C src -j "$jobs" >make.log 2>&1 &&
  make -C src install >install.log 2>&1) || {
  log "the MPFR build failed; its logs are in $work/mpfr-build"; exit 1; }

for f in include/gmp.h include/mpfr.h lib/libgmp.a lib/libmpfr.a; do
  [ -f "$prefix/$f" ] || { log "$prefix/$f was not installed"; exit 1; }
done
# Kept with the libraries, so that every configure that uses them says so (cmake/MingwGmpMpfr.cmake).
[ ! -f "$work/without-debian-changes" ] || cp "$work/without-debian-changes" "$prefix/"
printf '%s %s\n%s %s\n' "$gmp_source" "$gmp_version" "$mpfr_source" "$mpfr_version" \
  >"$prefix/complete"
cd /
rm -rf "$work"
log "done: $prefix"
echo "$prefix"
