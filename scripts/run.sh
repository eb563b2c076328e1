#!/usr/bin/env bash
# Installs what is missing, builds and starts the game; arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build"
# Until the home page exists, a plain start opens the first puzzle so there is something to play.
[ $# -eq 0 ] && set -- --scene fil
exec "$here/build/yapboz" "$@"
