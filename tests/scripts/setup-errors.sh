#!/usr/bin/env bash
# scripts/setup.sh with its tools failing as they do off-line: each failure must name its step and
# show the tool's own words, and end the set-up with a failure.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/repo/tools" "$work/bin"
cp "$src/scripts/setup.sh" "$work/repo/scripts/"
cp "$src/tools/apt-packages.txt" "$work/repo/tools/"
echo '{}' > "$work/repo/tools/package-lock.json"

fake() { printf '#!/bin/sh\n%s\n' "$2" > "$work/bin/$1"; chmod +x "$work/bin/$1"; }
fake node 'exit 0'
fake npm 'echo "npm ERR! request to https://registry.example/ failed, reason: getaddrinfo EAI_AGAIN" >&2; exit 1'
fake id 'echo 0'

check() {  # NAME EXPECTED-TEXT...
  local name="$1"; shift
  local code=0
  PATH="$work/bin:$PATH" "$work/repo/scripts/setup.sh" >"$work/out" 2>&1 || code=$?
  if [ "$code" -eq 0 ]; then echo "FAIL $name: set-up reported success"; cat "$work/out"; exit 1; fi
  for want in "$@"; do
    grep -qF -- "$want" "$work/out" || { echo "FAIL $name: no '$want' in:"; cat "$work/out"; exit 1; }
  done
  echo "ok $name (exit $code)"
}

# Every package present, the registry unreachable.
fake dpkg-query 'echo "install ok installed"'
check "npm" "setup: step failed: npm packages of the asset pipeline" "npm ERR! request to https://registry.example/ failed"

# A package missing and the package lists unreachable.
fake dpkg-query 'case "$3" in pngquant) exit 1;; *) echo "install ok installed";; esac'
fake apt-get 'echo "E: Failed to fetch http://deb.example/dists/bookworm/InRelease  Temporary failure resolving" >&2; exit 100'
check "apt" "setup: step failed: apt package lists (apt-get update) (exit 100)" "E: Failed to fetch"

# The lists are there but the package is not.
fake apt-get 'if [ "$1" = update ]; then exit 0; fi; echo "E: Unable to locate package pngquant" >&2; exit 100'
check "apt install" "setup: step failed: apt packages (apt-get install pngquant)" "E: Unable to locate package pngquant"
