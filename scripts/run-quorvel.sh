#!/usr/bin/env bash
# Installs what is missing, builds and starts Quorvel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
QUORVEL_TESTS=OFF "$root/scripts/build.sh"
# Chromium refuses to run as root without this flag.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
exec "$root/build/app/Quorvel"
