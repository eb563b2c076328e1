#!/usr/bin/env bash
# Runs one automation script headless in a fresh data folder.
# A script may say how: "# args: ..." adds command-line options, "# runs: N" runs it N times in the
# same data folder (to check what a run leaves behind for the next), "# fixture: NAME" fills the
# data folder from tests/e2e/fixtures/NAME before the first run (a store as a device left it), and
# "# then: FILE" afterwards runs FILE (beside the script, with its own "# args:") in that same
# folder, as a later start of the game.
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
then=$(sed -n 's/^# then: //p' "$script" | head -n 1)
while [[ -n "$then" ]]; do
  script="$(dirname "$script")/$then"
  args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
  eval "set -- $args"
  "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 "$@" --script "$script"
  then=$(sed -n 's/^# then: //p' "$script" | head -n 1)
done
