#!/usr/bin/env bash
# The README's screenshot script still works: it produces a PNG of the whole framed window,
# at least the 310 x 364 client area plus the menu bar and the title bar.
#   check-screenshot.sh SOURCE_DIR PROGRAM
set -euo pipefail
source=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/scripts/screenshot.sh" "$program" "$work/shot.png" >/dev/null
size=$(python3 - "$work/shot.png" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG file'
print(*struct.unpack('>II', data[16:24]))
PY
)
read -r width height <<<"$size"
if [ "$width" -lt 310 ] || [ "$height" -lt 400 ]; then
  echo "FAIL: the screenshot is $width x $height, smaller than the framed window" >&2
  exit 1
fi
