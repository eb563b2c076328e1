#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages with emscripten, once,
# into a cache folder outside the clone named after the package versions, the emscripten version
# and this recipe. Prints that folder (an install prefix) on standard output; progress goes to
# standard error. A second run with the folder present does nothing.
#
#   YAPBOZ_WEB_CACHE  where the cache folders live (default ~/.cache/yapboz-web)
#   JOBS              parallel compile jobs in all (default 4); two libraries build side by side
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
list="$here/tools/web-libs.txt"
root="${YAPBOZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/yapboz-web}"
jobs="${JOBS:-4}"
half=$(( jobs > 1 ? jobs / 2 : 1 ))

export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

# The first line, taken after emcc ends: a pipe into head could close early and fail the pipeline.
emver="$(emcc --version 2>/dev/null)"
emver="${emver%%$'\n'*}"
key="$( { echo "$emver"; grep -v '^#' "$list"; cat "$0"; } | sha256sum | cut -c1-16)"
prefix="$root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$root"
# Two builds of the same key at once (two clones, two CI jobs) would trample each other.
exec 9>"$root/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-libs: $*" >&2; }
start=$(date +%s)
work="$root/$key.work"
# A run that failed half way left its finished libraries behind (stamped in the work folder);
# the same key means the same recipe, so they are kept.
mkdir -p "$work/src" "$work/logs" "$prefix"
log "building into $prefix (logs in $work/logs)"

declare -A version
while read -r name ver; do
  [ -n "$name" ] && version[$name]="$ver"
done < <(grep -v '^#' "$list")

# Sources: apt-get source extracts each package with Debian's patches applied.
cd "$work/src"
for name in "${!version[@]}"; do
  [ -f "$work/src/.fetched-$name" ] && continue
  if ! apt-get source -qq "$name=${version[$name]}" >"$work/logs/source-$name.log" 2>&1; then
    log "could not fetch source $name=${version[$name]}; the mirror serves:"
    apt-cache showsrc "$name" 2>/dev/null | sed -n 's/^Version: /  /p' >&2
    log "(are deb-src lines enabled? see scripts/web.sh)"
    exit 1
  fi
  touch "$work/src/.fetched-$name"
done
srcdir() {  # the extracted folder of a source package
  local upstream="${version[$1]#*:}"; upstream="${upstream%-*}"
  local d
  for d in "$work/src/$1-$upstream" "$work/src/$1-${upstream%+dfsg}" "$work/src/$1-${upstream%.dfsg}"; do
    [ -d "$d" ] && { echo "$d"; return; }
  done
  log "no source folder for $1"; exit 1
}

# One library: configure, build, install into the prefix. $1 name, $2 jobs, the rest CMake options;
# $generator overrides Ninja.
build() {
  local name="$1" j="$2"; shift 2
  [ -f "$work/.built-$name" ] && return 0
  local src; src="$(srcdir "$name")"
  local b="$work/build/$name" t0; t0=$(date +%s)
  rm -rf "$b"
  if ! { emcmake cmake -S "$src" -B "$b" -G "${generator:-Ninja}" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
           -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$b" -j "$j" && cmake --install "$b"; } >"$work/logs/$name.log" 2>&1; then
    log "$name failed; the end of $work/logs/$name.log:"
    tail -n 30 "$work/logs/$name.log" >&2
    return 1
  fi
  touch "$work/.built-$name"
  log "$name $(( $(date +%s) - t0 )) s"
}
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"

# The dfsg zlib lacks the resource file its CMakeLists names (it is only used on Windows).
mkdir -p "$(srcdir zlib)/win32" && touch "$(srcdir zlib)/win32/zlib1.rc"

# Fonts and shaping on one side, SDL itself (whose configure runs hundreds of checks one by one)
# on the other; the SDL add-ons need both.
fonts_chain() {
  # zlib's shared and static targets both write libz.a, which Ninja refuses: Make with one job.
  generator="Unix Makefiles" build zlib 1
  build libpng1.6 "$half" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
  build freetype "$half" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
  build harfbuzz "$half" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}
sdl_chain() {
  # Compile-only checks give the same SDL_config.h in half the time; but a library check then
  # always passes, so the one for a separate libiconv (iconv is in emscripten's libc) is answered.
  build libsdl2 "$half" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=OFF
  build box2d "$half" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
  build pugixml "$half" -DPUGIXML_BUILD_TESTS=OFF
}
fonts_chain & a=$!
sdl_chain & b=$!
ok=1
wait $a || ok=0
wait $b || ok=0
[ $ok = 1 ] || exit 1

build libsdl2-image "$half" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
a=$!
build libsdl2-mixer "$half" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_CMD=OFF &
b=$!
ok=1
wait $a || ok=0
wait $b || ok=0
[ $ok = 1 ] || exit 1
build libsdl2-ttf "$jobs" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

{ echo "$emver"; grep -v '^#' "$list"; } > "$prefix/versions.txt"
echo "$(( $(date +%s) - start )) s with JOBS=$jobs" > "$prefix/build-time.txt"
touch "$prefix/.complete"
rm -rf "$work"
log "done in $(cat "$prefix/build-time.txt")"
echo "$prefix"
