#!/usr/bin/env bash
# Installs what is missing, builds and starts the game; arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build"
exec "$here/build/yapboz" "$@"
