#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (which fail the run on any report) together with
# the fuzz targets, then the browser build in a browser.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
jobs="${JOBS:-$(nproc)}"

"$here/scripts/build.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
# The same build carries the libFuzzer targets of every reader of a file or text the game is
# handed; ctest runs each for a few seconds (FUZZ_SECONDS=600 for a long run).
# A folder an older GCC sanitizer build left behind is configured afresh for clang.
grep -qs '^CMAKE_CXX_COMPILER:.*clang++' "$here/build-asan/CMakeCache.txt" || rm -rf "$here/build-asan/CMakeCache.txt" "$here/build-asan/CMakeFiles"
"$here/scripts/build.sh" "$here/build-asan" -DYAPBOZ_SANITIZE=ON -DYAPBOZ_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFUZZ_SECONDS="${FUZZ_SECONDS:-5}" \
  -DYAPBOZ_ASSETS=OFF -DYAPBOZ_RESOURCES_DIR="$here/build/resources"
(cd "$here/build-asan" && ctest --output-on-failure -j "$jobs")

# The browser build (its libraries are built into a cache first when missing) and its test in
# Debian's Chromium.
"$here/scripts/web.sh"
"$here/tests/web/run.sh"
