#!/usr/bin/env bash
# Configures build/ and builds the given targets (all when none is given). The run command and the
# test command share this one configuration (tests and warnings-as-errors on), so that either builds
# only what the other has not. Usage: build.sh [target ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_TESTS=ON -DQUORVEL_WERROR=ON -DQUORVEL_BENCH="${QUORVEL_BENCH:-OFF}" >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$root/build" --parallel "$(nproc)" "${targets[@]}"
