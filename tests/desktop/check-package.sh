#!/usr/bin/env bash
# The Debian package holds exactly the files a user needs, names itself correctly, and depends
# on the libraries its binary really links (computed by dpkg-shlibdeps, hence with versions),
# and recommends Qt's Wayland plugin.
#   check-package.sh OUT_DIR VERSION APP_ID ICON_SIZE...
set -euo pipefail
out=$1 version=$2 app_id=$3
shift 3
arch=$(dpkg --print-architecture)
deb=$out/zh958r_${version}_${arch}.deb
status=0
bad() { echo "FAIL: $*" >&2; status=1; }
[ -f "$deb" ] || { echo "FAIL: no $deb; the output holds: $(ls "$out")" >&2; exit 1; }

expected=$(
  {
    echo ./usr/bin/zh958r
    echo ./usr/share/applications/$app_id.desktop
    echo ./usr/share/doc/zh958r/changelog.gz
    echo ./usr/share/doc/zh958r/copyright
    for size in "$@"; do
      echo ./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    done
    echo ./usr/share/man/man1/zh958r.1.gz
    echo ./usr/share/metainfo/$app_id.metainfo.xml
  } | LC_ALL=C sort
)
# dpkg-deb -c lists like tar -tv: permissions first, the path last; directories end in "/".
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ { print $NF }' <<<"$listing" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  bad "file list differs from the expected one (< expected, > packaged):"
  diff <(echo "$expected") <(echo "$actual") >&2 || true
fi
# Everything root-owned; the program executable, the data only readable.
awk '$2 != "root/root" { print "FAIL: not owned by root: " $0; exit 1 }' <<<"$listing" >&2 ||
  status=1
grep -q '^-rwxr-xr-x .* \./usr/bin/zh958r$' <<<"$listing" || bad "usr/bin/zh958r is not mode 755"
odd_modes=$(awk '$1 !~ /^d/ && $NF != "./usr/bin/zh958r" && $1 != "-rw-r--r--"' <<<"$listing")
[ -z "$odd_modes" ] || bad "data files that are not mode 644: $odd_modes"

field() { dpkg-deb -f "$deb" "$1"; }
# field | expected value (a pattern for grep -x)
while IFS='|' read -r name pattern; do
  value=$(field "$name")
  grep -qx -- "$pattern" <<<"$value" || bad "$name is '$value', expected '$pattern'"
done <<TABLE
Package|zh958r
Version|$version
Architecture|$arch
Section|math
Maintainer|The zh958r developers <zh958r@example.org>
TABLE

# Each library the binary needs at run time appears with the version bound that dpkg-shlibdeps
# derives from the symbols used; a hand-typed list would lack those bounds or some library.
# Which package holds each library is asked of dpkg here too, as the names change between
# releases (Debian 13's libqt6core6t64).
depends=$(field Depends)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# package_of PATH: the installed package that holds the library PATH (as the loader found it,
# which may be the /lib twin of the /usr/lib path dpkg registered, or the other way round).
package_of() {
  local path candidate
  path=$(realpath "$1")
  for candidate in "$1" "$path" "${path#/usr}" "/usr${path}"; do
    dpkg-query -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
  done
  return 1
}
needed=$(objdump -p "$unpacked/usr/bin/zh958r" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || bad "the packaged binary names no libraries"
libraries=$(ldd "$unpacked/usr/bin/zh958r")
for soname in $needed; do
  # "libc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (…)", the loader itself as "/lib64/ld-….so.2 (…)"
  path=$(awk -v so="$soname" '$1 == so && $3 ~ /^\// { print $3; exit }
    $1 ~ "/" so "$" { print $1; exit }' <<<"$libraries")
  if [ -z "$path" ]; then
    bad "the loader finds no $soname"
    continue
  fi
  library=$(package_of "$path") || { bad "no installed package holds $path"; continue; }
  # The C and C++ run-time libraries, Qt and MPFR: the symbols used need a version at least
  # (for other libraries, such as libxcb's, dpkg-shlibdeps may find no bound to state).
  case " libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libmpfr.so.6 " in
  *" $soname "*)
    [[ ", $depends," == *", $library (>= "[0-9]*")"* ]] ||
      bad "Depends lacks '$library (>= version)' for $soname: $depends"
    ;;
  *)
    [[ ", $depends," == *", $library"[,\ ]* ]] ||
      bad "Depends lacks '$library' for $soname: $depends"
    ;;
  esac
done
# Qt's Wayland plugin is recommended: the program falls back to X11 (XWayland) without it.
recommends=$(field Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] || bad "Recommends lacks qt6-wayland: '$recommends'"
[[ ", $depends," != *"qt6-wayland"* ]] || bad "Depends holds qt6-wayland: $depends"
exit $status
