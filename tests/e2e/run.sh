#!/usr/bin/env bash
# Runs one automation script headless in a fresh data folder.
# A script may say how: "# args: ..." adds command-line options, "# runs: N" runs it N times in the
# same data folder (to check what a run leaves behind for the next), "# fixture: NAME" fills the
# data folder from tests/e2e/fixtures/NAME before the first run (a store as a device left it), and
# "# then: FILE" runs another script (kept out of the suite's own list, e.g. under
# tests/e2e/after/) next in that folder. "# sanitized: skip" leaves a long script out of the
# sanitizer build's tests (CMakeLists.txt).
set -euo pipefail
game="$1"; script="$2"; resources="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
runs=$(sed -n 's/^# runs: //p' "$script" | head -n 1)
fixture=$(sed -n 's/^# fixture: //p' "$script" | head -n 1)
if [[ -n "$fixture" ]]; then
  from="$(dirname "$script")/fixtures/$fixture"
  if [[ ! "$fixture" =~ ^[A-Za-z0-9_-]+$ || ! -d "$from" ]]; then
    echo "error: no fixture named \"$fixture\" in $(dirname "$script")/fixtures" >&2
    exit 2
  fi
  cp -R "$from/." "$data/"
fi
for ((i = 1; i <= ${runs:-1}; i++)); do
  eval "set -- $args"
  "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 "$@" --script "$script"
done
for next in $(sed -n 's/^# then: //p' "$script"); do
  next="$(dirname "$script")/$next"
  args=$(sed -n 's/^# args: //p' "$next" | head -n 1)
  eval "set -- $args"
  "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 "$@" --script "$next"
done
