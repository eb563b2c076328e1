#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (which fail the run on any report), then runs
# the fuzz targets briefly, then the browser build in a browser.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
jobs="${JOBS:-$(nproc)}"

"$here/scripts/build.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
"$here/scripts/build.sh" "$here/build-asan" -DYAPBOZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DYAPBOZ_ASSETS=OFF -DYAPBOZ_RESOURCES_DIR="$here/build/resources"
(cd "$here/build-asan" && ctest --output-on-failure -j "$jobs")

# The readers of every file and text the game is handed, under libFuzzer for a few seconds each
# (FUZZ_SECONDS=600 for a long run).
"$here/scripts/build.sh" "$here/build-fuzz" -DYAPBOZ_FUZZ=ON -DYAPBOZ_ASSETS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFUZZ_SECONDS="${FUZZ_SECONDS:-5}"
(cd "$here/build-fuzz" && ctest --output-on-failure -j "$jobs")

# The browser build (its libraries are built into a cache first when missing) and its test in
# Debian's Chromium.
"$here/scripts/web.sh"
"$here/tests/web/run.sh"
