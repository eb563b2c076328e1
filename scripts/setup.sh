#!/usr/bin/env bash
# Installs what the game needs to build, run and test on Debian 12. Safe to run again: quiet when
# everything is present.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

# Runs one step with its output kept aside; when it fails, says which step it was and shows what
# the tool itself said, so a newcomer sees more than a bare exit code.
step() {
  local name="$1"; shift
  local log code=0
  log="$(mktemp)"
  "$@" >"$log" 2>&1 || code=$?
  if [ "$code" -eq 0 ]; then
    rm -f "$log"
    return 0
  fi
  {
    echo "setup: step failed: $name (exit $code)"
    echo "setup: the command was: $*"
    echo "setup: it said:"
    sed 's/^/    /' "$log"
  } >&2
  rm -f "$log"
  exit "$code"
}

packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev libpugixml-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
if [ -f "$here/tools/apt-packages.txt" ]; then
  while read -r p; do
    p="${p%%#*}"; p="${p// /}"
    [ -n "$p" ] && packages+=("$p")
  done < "$here/tools/apt-packages.txt"
fi

# A Node.js installed outside apt (with its own npm) is used as it is.
if command -v node >/dev/null && command -v npm >/dev/null; then
  packages=("${packages[@]/nodejs/}")
else
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  [ -n "$p" ] || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  step "apt package lists (apt-get update)" $sudo_cmd apt-get update -qq
  step "apt packages (apt-get install ${missing[*]})" \
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages of the asset pipeline, pinned by its lock file.
if [ -f "$here/tools/package-lock.json" ]; then
  if [ ! -d "$here/tools/node_modules" ] || [ "$here/tools/package-lock.json" -nt "$here/tools/node_modules" ]; then
    npm_ci() ( cd "$here/tools" && npm ci --no-audit --no-fund --loglevel=error )
    step "npm packages of the asset pipeline (npm ci in tools/)" npm_ci
    touch "$here/tools/node_modules"
  fi
fi
