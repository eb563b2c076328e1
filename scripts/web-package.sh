#!/usr/bin/env bash
# Packs the built resources for the browser: RESOURCES OUT
#   OUT/yapboz.data(.js)   what the home page shows (the pages' interface pictures, fonts, sounds,
#                          texts, the home page's own pictures) and the automation scripts of tests/web (run with
#                          index.html?script=NAME): all the first frame waits for
#   OUT/packs/, figures/   fetched after the first frame (scripts/web-packs.py): the puzzle's
#                          voices, calls and interface pictures, and
#                          each category's pictures in its own pack, with its figures at 512 px for
#                          phones and at 1024 px (as built) for larger screens
# The puzzle sizes a figure from its picture, so a smaller one only changes the sharpness.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
src="$1"; out="$2"
stage="$out/.stage"
packager=/usr/share/emscripten/tools/file_packager.py
mkdir -p "$stage"

# Home page pictures: the category cards (game/pages/Categories.h names their figures).
home=($(sed -n 's/.*"Pictures\/Figures\/\([a-z0-9_]*\)".*/\1/p' "$here/game/pages/Categories.h"))
[ ${#home[@]} -gt 0 ] || { echo "$0: no home page picture found" >&2; exit 1; }

# Common part: a fresh copy each time (it is small and quick), without what comes later.
rm -rf "$stage/common"
cp -a "$src" "$stage/common"
rm -rf "$stage/common/Pictures/Figures" "$stage/common/Pictures/Figures512" "$stage/common/Sesler" \
  "$stage/common/Sounds/Calls"
for f in "$stage/common/Pictures/Thumbs"/*; do
  keep=0
  for h in "${home[@]}"; do [ "$(basename "${f%.*}")" = "$h" ] && keep=1; done
  [ $keep = 1 ] || rm -f "$f"
done
# The house advertisement's bold face shows only after a puzzle; the faces of the other scripts
# (Arabic, Devanagari, Chinese) come first after the first frame, or before it for a page whose
# language needs one.
later=(Fonts/LiberationSans-Bold.ttf)
fonts=()
for f in "$src"/Fonts/*.ttf "$src"/Fonts/*.otf; do
  [ -f "$f" ] && [[ "$(basename "$f")" != LiberationSans* ]] && fonts+=("Fonts/$(basename "$f")")
done
for l in "${later[@]}" "${fonts[@]}"; do rm -f "$stage/common/$l"; done
# Interface pictures: those the pages and panels name come with the game, the puzzle's come later.
page_ui=($(grep -rhoE '"Pictures/UI/[A-Za-z0-9_-]+' "$here/game/pages" "$here/game/device" "$here/game/stars" "$here/game/navigation" "$here/game/language" | sed 's/.*UI\///' | sort -u))
for f in "$stage/common/Pictures/UI"/*; do
  keep=0
  for u in "${page_ui[@]}"; do [ "$(basename "${f%.*}")" = "$u" ] && keep=1; done
  [ $keep = 1 ] || rm -f "$f"
done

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
# The figures are shrunk side by side; each pngquant keeps to one core.
export OMP_NUM_THREADS=1
dir="$stage/512/Pictures/Figures"
mkdir -p "$dir"
if [ -d "$src/Pictures/Figures512" ]; then
  # The pipeline made this size itself, from the drawing and bled: better than a shrunk copy.
  cp -p "$src/Pictures/Figures512"/*.png "$dir/"
else
  find "$src/Pictures/Figures" -name '*.png' -print0 |
    xargs -0 -P "${JOBS:-4}" -I{} bash -c 'shrink "$1" "$2" "$3"' _ {} "$dir" 512
fi
# Figures that no longer exist leave with their copies.
for f in "$dir"/*.png; do [ -e "$src/Pictures/Figures/$(basename "$f")" ] || rm -f "$f"; done

rm -f "$out"/figures-*.data "$out"/figures-*.data.js
rm -rf "$stage/scripts"
mkdir -p "$stage/scripts"
cp "$here"/tests/web/*.txt "$stage/scripts/"
python3 "$packager" "$out/yapboz.data" --preload "$stage/common@/resources" --preload "$stage/scripts@/scripts" \
  --js-output="$out/yapboz.data.js" 2>&1 | grep -v FORCE_FILESYSTEM || true
home_args=(); for h in "${home[@]}"; do home_args+=(--home "$h"); done
for u in "${page_ui[@]}"; do home_args+=(--page-ui "$u"); done
for l in "${later[@]}"; do home_args+=(--later "$l"); done
for f in "${fonts[@]}"; do home_args+=(--fonts "$f"); done
python3 "$here/scripts/web-packs.py" "$src" "$out" "$src/catalogue.tsv" "$dir:512" "$src/Pictures/Figures:1024" "${home_args[@]}"
