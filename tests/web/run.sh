#!/usr/bin/env bash
# The browser test against build-web/ (made by scripts/web.sh): installs playwright-core pinned by
# package-lock.json (it drives Debian's chromium; it downloads no browser) and runs it, after the
# page's storage merge on its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
if [ ! -d "$here/node_modules/playwright-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --silent --no-audit --no-fund >/dev/null)
  touch "$here/node_modules"
fi
node "$here/storage-merge.mjs"
exec node "$here/browser-test.mjs" "${1:-$root/build-web}" "${2:-$root/build-web/test}"
