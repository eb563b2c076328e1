#!/usr/bin/env bash
# Packs the built resources for the browser: RESOURCES OUT
#   OUT/yapboz.data(.js)        everything but the figure pictures, and the automation scripts of
#                               tests/web (run with index.html?script=NAME)
#   OUT/figures-512.data(.js)   the figures at 512 px (of 1024 as built, or an older build's Figures512), for phones
#   OUT/figures-640.data(.js)   the figures at 640 px (of 1024 as built), for tablets and desktops
# The page loads the first and one of the other two, which keeps a first load within 15 MB.
# The puzzle sizes a figure from its picture, so a smaller one only changes the sharpness.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
src="$1"; out="$2"
stage="$out/.stage"
packager=/usr/share/emscripten/tools/file_packager.py
mkdir -p "$stage"

# Common part: a fresh copy each time (it is small and quick), without the figures.
rm -rf "$stage/common"
cp -a "$src" "$stage/common"
rm -rf "$stage/common/Pictures/Figures" "$stage/common/Pictures/Figures512"

# Smaller figures: librsvg scales the PNG inside an SVG, pngquant packs it again; only figures
# newer than their copy are redone.
shrink() {  # PNG DEST_DIR SIZE
  local png="$1" dest="$2/$(basename "$1")" size="$3"
  [ "$dest" -nt "$png" ] && return 0
  local w h tmp="$dest.tmp.png"
  # The width and height in the PNG header, big-endian at bytes 16 to 23.
  local b; read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
  w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] )); h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
  local sw=$(( w >= h ? size : (size * w + h / 2) / h )) sh=$(( h >= w ? size : (size * h + w / 2) / w ))
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d"><image width="%d" height="%d" xlink:href="data:image/png;base64,%s"/></svg>' \
    "$w" "$h" "$w" "$h" "$(base64 -w0 "$png")" | rsvg-convert -w "$sw" -h "$sh" -o "$tmp"
  pngquant --quality=70-95 --speed=3 --strip --force --output "$dest" "$tmp" || cp "$tmp" "$dest"
  rm -f "$tmp"
}
export -f shrink
# The figures are packed side by side; each pngquant keeps to one core.
export OMP_NUM_THREADS=1
for size in 512 640; do
  dir="$stage/$size/Pictures/Figures"
  mkdir -p "$dir"
  if [ -d "$src/Pictures/Figures$size" ]; then
    # The pipeline made this size itself, from the drawing and bled: better than a shrunk copy.
    cp -p "$src/Pictures/Figures$size"/*.png "$dir/"
  else
    find "$src/Pictures/Figures" -name '*.png' -print0 |
      xargs -0 -P "${JOBS:-4}" -I{} bash -c 'shrink "$1" "$2" "$3"' _ {} "$dir" "$size"
  fi
  # Figures that no longer exist leave with their copies.
  for f in "$dir"/*.png; do [ -e "$src/Pictures/Figures/$(basename "$f")" ] || rm -f "$f"; done
done

pack() {  # NAME then --preload arguments
  local name="$1"; shift
  python3 "$packager" "$out/$name.data" "$@" --js-output="$out/$name.data.js" 2>&1 | grep -v FORCE_FILESYSTEM || true
}
rm -rf "$stage/scripts"
mkdir -p "$stage/scripts"
cp "$here"/tests/web/*.txt "$stage/scripts/"
pack yapboz --preload "$stage/common@/resources" --preload "$stage/scripts@/scripts"
pack figures-512 --preload "$stage/512/Pictures/Figures@/resources/Pictures/Figures"
pack figures-640 --preload "$stage/640/Pictures/Figures@/resources/Pictures/Figures"
