#!/usr/bin/env bash
# Configures and builds into build/ (tests included unless QUORVEL_TESTS=OFF).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_TESTS="${QUORVEL_TESTS:-ON}" -DQUORVEL_WERROR="${QUORVEL_WERROR:-OFF}" \
  -DQUORVEL_BENCH="${QUORVEL_BENCH:-OFF}" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
