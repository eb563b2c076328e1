#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as shipped, once under
# AddressSanitizer and UndefinedBehaviorSanitizer (which fail the run on any report) together with
# the fuzz targets, then the browser build in a browser.
#
# The browser build runs beside the desktop ones: its game compiles while the desktop build
# compiles and makes the resources, and once those are there its packages and its browser test
# run while the sanitizer build compiles and tests. Its output follows the desktop tests'; the
# times of every part close the run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
export YAPBOZ_SETUP_DONE=1
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"

times=()
now() { date +%s; }
took() {  # NAME START
  local s=$(( $(now) - $2 ))
  times+=("$(printf '%-26s %d:%02d' "$1" $((s / 60)) $((s % 60)))")
}
begun=$(now)

# A part run in the background in a process group of its own (ended with the run), its output
# kept in a log that is shown when it is waited for.
logs="$here/build-logs"
rm -rf "$logs"
mkdir -p "$logs"
declare -A pid started
trap 'for p in "${pid[@]}"; do kill -- "-$p" 2>/dev/null || true; done' EXIT
background() {  # NAME COMMAND...
  local name="$1"; shift
  started[$name]=$(now)
  setsid bash -c '"${@:2}"; code=$?; date +%s > "$1.end"; exit $code' _ "$logs/$name" "$@" > "$logs/$name.log" 2>&1 &
  pid[$name]=$!
}
finish() {  # NAME: waits for it, shows its output, fails the run if it failed
  local name="$1" code=0
  wait "${pid[$name]}" || code=$?
  unset "pid[$name]"
  echo "=== $name"
  cat "$logs/$name.log"
  if [ "$code" -ne 0 ]; then
    echo "test.sh: $name failed (exit $code)" >&2
    exit "$code"
  fi
  local s=$(( $(cat "$logs/$name.end") - ${started[$name]} ))
  times+=("$(printf '%-26s %d:%02d' "$name (beside)" $((s / 60)) $((s % 60)))")
}

# The browser build's game: it needs nothing of the desktop build.
background web-game "$here/scripts/web.sh" --game

t=$(now)
"$here/scripts/build.sh" "$here/build"
took "release build" "$t"

# The browser build's packages (from the desktop build's resources) and its test in Debian's
# Chromium; the libraries were built into a cache first when missing.
finish web-game
background web-test bash -c '"$1/scripts/web.sh" --resources && "$1/tests/web/run.sh"' _ "$here"

t=$(now)
(cd "$here/build" && ctest --output-on-failure -j "$jobs")
took "release tests" "$t"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
# The same build carries the libFuzzer targets of every reader of a file or text the game is
# handed; ctest runs each for a few seconds (FUZZ_SECONDS=600 for a long run).
# Its reports need files and lines, not variables: line tables only take a fifth off its compile.
# A folder an older GCC sanitizer build left behind is configured afresh for clang.
grep -qs '^CMAKE_CXX_COMPILER:.*clang++' "$here/build-asan/CMakeCache.txt" || rm -rf "$here/build-asan/CMakeCache.txt" "$here/build-asan/CMakeFiles"
t=$(now)
"$here/scripts/build.sh" "$here/build-asan" -DYAPBOZ_SANITIZE=ON -DYAPBOZ_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFUZZ_SECONDS="${FUZZ_SECONDS:-5}" \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DYAPBOZ_ASSETS=OFF -DYAPBOZ_RESOURCES_DIR="$here/build/resources"
took "sanitizer build" "$t"
t=$(now)
(cd "$here/build-asan" && ctest --output-on-failure -j "$jobs")
took "sanitizer tests" "$t"

finish web-test
took "all" "$begun"
echo "=== times"
printf '%s\n' "${times[@]}"
