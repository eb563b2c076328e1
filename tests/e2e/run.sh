#!/usr/bin/env bash
# Runs one automation script headless in a fresh data folder.
# A script may say how: "# args: ..." adds command-line options, "# runs: N" runs it N times in the
# same data folder (to check what a run leaves behind for the next); "# then: FILE" afterwards runs
# FILE (beside the script, with its own "# args:") in that same folder, as a later start of the game.
set -euo pipefail
game="$1"; script="$2"; resources="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
runs=$(sed -n 's/^# runs: //p' "$script" | head -n 1)
for ((i = 1; i <= ${runs:-1}; i++)); do
  eval "set -- $args"
  "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 "$@" --script "$script"
done
then=$(sed -n 's/^# then: //p' "$script" | head -n 1)
while [[ -n "$then" ]]; do
  script="$(dirname "$script")/$then"
  args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
  eval "set -- $args"
  "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 "$@" --script "$script"
  then=$(sed -n 's/^# then: //p' "$script" | head -n 1)
done
