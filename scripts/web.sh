#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, the game's .js and .wasm, the
# resources as a preloaded package and the packs fetched after the first frame, and the app's
# manifest, icons and service worker. `--serve [PORT]` then serves it on 127.0.0.1 (default 8016).
#
# Installs emscripten and the browser from Debian when missing, enables source packages, builds
# the libraries once into a cache outside the clone (scripts/web-libs.sh) and takes the resources
# from the desktop build (build/ or $YAPBOZ_NATIVE_BUILD), building only its assets if needed.
# `--game` builds only the game (.js, .wasm, pages), `--resources` only the resource packages: the
# game needs nothing of the desktop build, so scripts/test.sh compiles it beside that build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="$here/build-web"
native="${YAPBOZ_NATIVE_BUILD:-$here/build}"
export JOBS="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

serve=0; port=8016; game=1; resources=1
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
    --game) resources=0 ;;
    --resources) game=0 ;;
    *) echo "usage: $0 [--game | --resources] [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done
[ $game = 1 ] || [ $resources = 1 ] || { echo "$0: --game and --resources exclude each other" >&2; exit 2; }

# (scripts/test.sh has run it already)
[ -n "${YAPBOZ_SETUP_DONE:-}" ] || "$here/scripts/setup.sh"
# --- Debian packages of the web build, and the source lines apt-get source needs.
sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
need=()
while read -r p; do
  p="${p%%#*}"; p="${p// /}"
  [ -n "$p" ] || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done < "$here/tools/web-apt-packages.txt"
sources=/etc/apt/sources.list.d/debian.sources
update=0
if [ -f "$sources" ] && grep -q '^Types: deb$' "$sources"; then
  $sudo_cmd sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"; update=1
elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list && ! grep -q '^deb-src ' /etc/apt/sources.list; then
  grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo_cmd tee /etc/apt/sources.list.d/yapboz-src.list >/dev/null
  update=1
fi
if [ ${#need[@]} -gt 0 ] || [ $update = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  [ ${#need[@]} -gt 0 ] && { echo "installing: ${need[*]}"; $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null; }
fi

# --- Libraries (cached) and the game.
if [ $game = 1 ]; then
  prefix="$("$here/scripts/web-libs.sh")"
  obj="$out/.cmake"
  # Found library paths stay in CMake's cache: new libraries mean a new configure.
  if [ "$(cat "$obj/.prefix" 2>/dev/null)" != "$prefix" ]; then
    rm -rf "$obj"
    mkdir -p "$obj"
    echo "$prefix" > "$obj/.prefix"
  fi
  emcmake cmake -S "$here" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYAPBOZ_UNITY="${YAPBOZ_UNITY:-ON}" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
  cmake --build "$obj" --target yapboz -j "$JOBS"
  mkdir -p "$out"
  cp "$obj/yapboz.js" "$obj/yapboz.wasm" "$out/"
  cp "$here"/web/*.html "$here"/web/*.svg "$out/"
fi

# --- Resources, from the desktop build.
if [ $resources = 1 ]; then
  if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$native" --target assets -j "$JOBS"
  resources_dir="$(sed -n 's/^YAPBOZ_RESOURCES_DIR:PATH=//p' "$native/CMakeCache.txt")"
  "$here/scripts/web-package.sh" "$resources_dir" "$out"
fi
# --- The installable app over both parts: icons, manifest, and the worker named by their hash.
if [ -f "$out/yapboz.wasm" ] && [ -f "$out/packs.json" ]; then
  [ -n "${resources_dir:-}" ] || resources_dir="$(sed -n 's/^YAPBOZ_RESOURCES_DIR:PATH=//p' "$native/CMakeCache.txt" 2>/dev/null)"
  "$here/scripts/web-app.sh" "${resources_dir:-$here/resources}/Pictures/UI/puzzle-piece.png" "$out"
fi
echo "web build: $out"

if [ $serve = 1 ]; then
  echo "serving on http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
fi
