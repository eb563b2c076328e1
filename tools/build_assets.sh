#!/usr/bin/env bash
# Builds the game's resource folder: copies the hand-written resources and generates the
# pictures, fonts, voices and sounds beside them. Incremental, silent when all goes well.
#
# usage: tools/build_assets.sh SRC_RESOURCES_DIR OUT_RESOURCES_DIR
# env:   ASSETS_WORK  folder for intermediate files (default: OUT_RESOURCES_DIR.work)
#        ASSET_JOBS   parallel jobs (default: the usable cores)
#        VERBOSE=1    name each step as it runs
set -euo pipefail

die() { echo "build_assets: $*" >&2; exit 1; }

[[ $# -eq 2 ]] || die "usage: $0 SRC_RESOURCES_DIR OUT_RESOURCES_DIR"
[[ -d $1 ]] || die "no resource folder '$1'"
SRC=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
[[ $OUT != "$SRC" && $OUT != "$SRC"/* ]] || die "the output folder must lie outside '$SRC'"
TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=${ASSETS_WORK:-$OUT.work}
PY=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
mkdir -p "$WORK"

for cmd in rsvg-convert pngquant advpng espeak-ng sox soxi node npm "$PY"; do
  command -v "$cmd" >/dev/null || die "'$cmd' is missing; install the packages in tools/apt-packages.txt"
done
"$PY" -c 'import fontTools' 2>/dev/null || die "python3 fontTools is missing (Debian package fonttools)"

step() {
  local name=$1; shift
  [[ -z ${VERBOSE:-} ]] || echo "build_assets: $name" >&2
  "$@" || die "step '$name' failed"
}

# True when the stamp is missing or older than any of the given files.
stale() {
  local stamp=$1; shift
  [[ -e $stamp ]] || return 0
  local f
  for f in "$@"; do
    [[ -e $f && ! $f -nt $stamp ]] || return 0
  done
  return 1
}

npm_install() {
  if stale "$TOOLS/node_modules/.package-lock.json" "$TOOLS/package-lock.json"; then
    (cd "$TOOLS" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || return 1
  fi
}

svg_sources() {
  local stamp=$WORK/svg.stamp
  local inputs=("$TOOLS/manifest.tsv" "$TOOLS/figure_overrides.tsv" "$TOOLS/lib/svg_sources.js"
    "$TOOLS/lib/colors.js" "$TOOLS/package-lock.json" "$TOOLS"/art/*.svg)
  if stale "$stamp" "${inputs[@]}"; then
    node "$TOOLS/lib/svg_sources.js" "$TOOLS/manifest.tsv" "$TOOLS/figure_overrides.tsv" "$WORK/svg" &&
      touch "$stamp"
  fi
}

step "npm packages" npm_install
step "copy resources" "$PY" "$TOOLS/lib/copy_tree.py" "$SRC" "$WORK" "$OUT"
step "svg sources" svg_sources
step "pictures" "$PY" "$TOOLS/lib/raster.py" "$WORK" "$OUT"
step "fonts" "$PY" "$TOOLS/lib/fonts.py" "$SRC" "$WORK" "$OUT"
step "voices" "$PY" "$TOOLS/lib/voices.py" "$WORK" "$OUT"
step "sounds" "$PY" "$TOOLS/lib/sounds.py" "$WORK" "$OUT"
