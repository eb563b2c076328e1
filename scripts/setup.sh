#!/usr/bin/env bash
# Installs what the game needs to build, run and test on Debian 12. Safe to run again: quiet when
# everything is present.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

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
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages of the asset pipeline, pinned by its lock file.
if [ -f "$here/tools/package-lock.json" ]; then
  if [ ! -d "$here/tools/node_modules" ] || [ "$here/tools/package-lock.json" -nt "$here/tools/node_modules" ]; then
    (cd "$here/tools" && npm ci --silent --no-audit --no-fund >/dev/null)
    touch "$here/tools/node_modules"
  fi
fi
