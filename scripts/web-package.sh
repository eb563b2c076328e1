#!/usr/bin/env bash
# Packs the built resources for the browser: RESOURCES OUT
#   OUT/yapboz.data(.js)        everything but the figure pictures, and the automation scripts of
#                               tests/web (run with index.html?script=NAME)
#   OUT/figures-512.data(.js)   the figures at 512 px, for phones
#   OUT/figures-1024.data(.js)  the figures as built (1024 px), for tablets and desktops
# The page loads the first and one of the other two. Figures are sized by the puzzle from their
# picture, so a smaller picture only changes the sharpness.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
src="$1"; out="$2"
stage="$out/.stage"
packager=/usr/share/emscripten/tools/file_packager.py
mkdir -p "$stage"

# Common part: a fresh copy each time (it is small and quick), without the figures.
rm -rf "$stage/common"
mkdir -p "$stage/common"
(cd "$src" && find . -path ./Pictures/Figures -prune -o -type f -print0 | cpio -0pdm --quiet "$stage/common")

# Figures at 512 px: librsvg scales the PNG inside an SVG, pngquant packs it again; only figures
# newer than their small copy are redone.
small="$stage/small/Pictures/Figures"
mkdir -p "$small"
shrink() {
  local png="$1" dest="$2/$(basename "$1")"
  [ "$dest" -nt "$png" ] && return 0
  local w h tmp="$dest.tmp.png"
  read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")
  local sw=$(( w >= h ? 512 : (512 * w + h / 2) / h )) sh=$(( h >= w ? 512 : (512 * h + w / 2) / w ))
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d"><image width="%d" height="%d" xlink:href="data:image/png;base64,%s"/></svg>' \
    "$w" "$h" "$w" "$h" "$(base64 -w0 "$png")" | rsvg-convert -w "$sw" -h "$sh" -o "$tmp"
  pngquant --quality=70-95 --speed=3 --strip --force --output "$dest" "$tmp" || cp "$tmp" "$dest"
  rm -f "$tmp"
}
export -f shrink
find "$src/Pictures/Figures" -name '*.png' -print0 | xargs -0 -P "${JOBS:-4}" -I{} bash -c 'shrink "$1" "$2"' _ {} "$small"
# Figures that no longer exist leave with their copies.
for f in "$small"/*.png; do [ -e "$src/Pictures/Figures/$(basename "$f")" ] || rm -f "$f"; done

pack() {  # NAME then --preload arguments
  local name="$1"; shift
  python3 "$packager" "$out/$name.data" "$@" --js-output="$out/$name.data.js" >/dev/null
}
pack yapboz --preload "$stage/common@/resources" --preload "$here/tests/web@/scripts" --exclude '*.mjs'
pack figures-512 --preload "$small@/resources/Pictures/Figures"
pack figures-1024 --preload "$src/Pictures/Figures@/resources/Pictures/Figures"
