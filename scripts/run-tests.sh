#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
source "$root/scripts/test-environment.sh"

cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
