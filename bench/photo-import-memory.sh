#!/usr/bin/env bash
# How much a parent's 48-megapixel phone photo (8000x6000, made by the fixture maker) raises the
# game's memory while it is imported: resident memory before the import against the process's
# peak after it, headless. The goal is 64 MB at most (a shipped build; sanitizers add their own).
#
#   bench/photo-import-memory.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cmake --build "$build" -j "${JOBS:-4}" --target yapboz yapboz_photo_fixtures >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/fixtures" "$work/data"
"$build/yapboz_photo_fixtures" "$work/fixtures"
out=$(printf 'print memory\nadd photo %s\nprint peak\nprint photos\n' "$work/fixtures/big.jpg" |
      "$build/yapboz" --headless --data-dir "$work/data" --resources "${RESOURCES:-$build/resources}" --seed 7 --script -)
before=$(sed -n 's/^memory: //p' <<<"$out"); peak=$(sed -n 's/^peak memory: //p' <<<"$out")
rise=$(( (peak - before) / 1024 ))
echo "48-megapixel JPEG ($(du -h "$work/fixtures/big.jpg" | cut -f1)): $(grep '^photo 1:' <<<"$out"), memory rose $rise MB (goal 64 MB)"
(( rise <= 64 ))
