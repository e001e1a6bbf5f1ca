#!/usr/bin/env bash
# Renders every XPM picture of this folder as a PNG, scaled up, for looking at them:
#   resources/render_pictures.sh [OUTPUT_DIR] [SCALE]   (default /tmp/zh958r-pictures, 8)
# Transparent pixels are shown on the window's face colour, as a key shows them. Also writes
# all.png with every picture side by side. Needs ImageMagick (convert, montage).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-/tmp/zh958r-pictures}
scale=${2:-8}
face='#D4D0C8'
mkdir -p "$out"
pngs=()
for xpm in "$here"/*.xpm; do
  png="$out/$(basename "$xpm" .xpm).png"
  convert "$xpm" -background "$face" -flatten -scale "$((scale * 100))%" "$png"
  pngs+=("$png")
done
montage "${pngs[@]}" -tile 9x1 -geometry +4+4 -background "$face" "$out/all.png"
echo "$out"
