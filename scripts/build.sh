#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/); extra arguments go to CMake.
# YAPBOZ_UNITY=OFF compiles file by file (quicker rebuilds after a one-file change).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build}"; shift || true
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYAPBOZ_UNITY="${YAPBOZ_UNITY:-ON}" "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
