#!/usr/bin/env bash
# Runs one fuzz target for SECONDS from its seed corpus; what it finds is kept in ARTIFACTS.
# The seeds are copied first, so a run never adds to the corpus in the repository.
#   fuzz/run.sh BINARY SEEDS SECONDS ARTIFACTS [libFuzzer options...]
set -euo pipefail
binary="$1"; seeds="$2"; seconds="$3"; artifacts="$4"; shift 4
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
cp -r "$seeds/." "$work/"
dict="$(dirname "$0")/$(basename "$seeds").dict"
extra=()
[ -f "$dict" ] && extra+=("-dict=$dict")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$(basename "$binary")-" "${extra[@]}" "$@" "$work"
