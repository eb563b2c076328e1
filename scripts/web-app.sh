#!/usr/bin/env bash
# Makes the browser game an installable, offline app: PICTURE OUT
#   OUT/icons/icon-192.png, icon-512.png   PICTURE on a round card of the home page's sky
#   OUT/icons/maskable-512.png             the same on the whole square, inside the middle 60 %
#                                          (a launcher may cut the square down to a circle)
#   OUT/manifest.webmanifest               from web/manifest.webmanifest
#   OUT/sw.js                              web/sw.js with the build's hash and the files the game
#                                          needs before its first frame
# Run after everything else is in OUT: the hash covers every file the page can fetch.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
picture="$1"; out="$2"
sky="#8cccf2"
mkdir -p "$out/icons"

icon() {  # SIZE DEST MASKABLE
  local size="$1" dest="$2" maskable="$3" card inner at
  if [ "$maskable" = 1 ]; then
    card="<rect width=\"$size\" height=\"$size\" fill=\"$sky\"/>"
    inner=$(( size * 60 / 100 ))
  else
    card="<rect width=\"$size\" height=\"$size\" rx=\"$(( size * 22 / 100 ))\" fill=\"$sky\"/>"
    inner=$(( size * 78 / 100 ))
  fi
  at=$(( (size - inner) / 2 ))
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">%s<image x="%d" y="%d" width="%d" height="%d" xlink:href="data:image/png;base64,%s"/></svg>' \
    "$size" "$size" "$card" "$at" "$at" "$inner" "$inner" "$(base64 -w0 "$picture")" | rsvg-convert -w "$size" -h "$size" -o "$dest"
}
icon 192 "$out/icons/icon-192.png" 0
icon 512 "$out/icons/icon-512.png" 0
icon 512 "$out/icons/maskable-512.png" 1
cp "$here/web/manifest.webmanifest" "$out/"

# The game's own files, each listed once: the worker keeps them all before it takes over.
core=(index.html yapboz.js yapboz.wasm yapboz.data yapboz.data.js packs.json manifest.webmanifest
      icons/icon-192.png icons/icon-512.png icons/maskable-512.png)
for f in "$here"/web/*.svg; do core+=("$(basename "$f")"); done
for f in "${core[@]}"; do [ -f "$out/$f" ] || { echo "$0: $out/$f is missing" >&2; exit 1; }; done
# Everything the page may fetch, in a fixed order: one changed byte anywhere is a new version.
build=$(cd "$out" && { printf '%s\n' "${core[@]}"; find packs figures -type f | LC_ALL=C sort; } |
        xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${core[@]}")
sed -e "s/@BUILD@/$build/" -e "s|\"@CORE@\"|${list%,}|" "$here/web/sw.js" > "$out/sw.js"
echo "web app: build $build"
