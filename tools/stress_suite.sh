#!/usr/bin/env bash
# Runs the whole suite N times (default 3) while one busy loop per core runs beside it, as on a shared
# CI machine, and prints each test that failed with the number of runs it failed in.
# Usage: stress_suite.sh [N] [build folder]; the build folder must hold a build with the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
build=${2:-"$root/build"}
cores=$(nproc)

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu --disable-background-networking --disable-component-update --disable-sync --no-first-run"

busy=()
stop_busy() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
}
trap stop_busy EXIT
for _ in $(seq "$cores"); do
  (while :; do :; done) &
  busy+=($!)
done

failed=$(mktemp)
trap 'stop_busy; rm -f "$failed"' EXIT
for run in $(seq "$runs"); do
  start=$(date +%s)
  (cd "$build" && ctest --parallel "$cores" --timeout 600 >"$build/stress_run_$run.log" 2>&1) || true
  log="$build/Testing/Temporary/LastTestsFailed.log"
  count=0
  if grep -q ':' "$log" 2>/dev/null; then
    cut -d: -f2- "$log" | tee -a "$failed" >/dev/null
    count=$(grep -c ':' "$log")
  fi
  rm -f "$log"
  echo "run $run of $runs: $count failed, $(($(date +%s) - start)) s (log: $build/stress_run_$run.log)"
done

echo "$cores cores, $cores busy loops, $runs runs"
if [ -s "$failed" ]; then
  echo "failed tests (runs failed in, name):"
  sort "$failed" | uniq -c | sort -rn
  exit 1
fi
echo "0 failures"
