#!/usr/bin/env bash
# Builds the tests, then runs the whole suite N times (default 3) while one busy loop per core runs
# beside it, as on a shared CI machine, and prints each test that failed with the number of runs it
# failed in. Usage: stress_suite.sh [N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
build="$root/build"
cores=$(nproc)

# The one configuration of the run and test commands, so that none rebuilds what another built.
"$root/scripts/build.sh"
source "$root/scripts/test-environment.sh"

busy=()
failed=$(mktemp)
finish() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  rm -f "$failed"
}
trap finish EXIT
for _ in $(seq "$cores"); do
  (while :; do :; done) &
  busy+=($!)
done

for run in $(seq "$runs"); do
  start=$(date +%s)
  log="$build/stress_run_$run.log"
  (cd "$build" && ctest --parallel "$cores" --timeout 600 >"$log" 2>&1) || true
  # ctest's lines "  N - Name (Failed)" after "The following tests FAILED:".
  sed -n '/The following tests FAILED:/,$p' "$log" | sed -n -E 's/^[[:space:]]+[0-9]+ - (.*) \([^)]*\)$/\1/p' \
    >>"$failed"
  echo "run $run of $runs: $(grep -c 'Test *#' "$log") tests, $(($(date +%s) - start)) s (log: $log)"
done

echo "$cores cores, $cores busy loops, $runs runs"
if [ -s "$failed" ]; then
  echo "failed tests (runs it failed in, name):"
  sort "$failed" | uniq -c | sort -rn
  exit 1
fi
echo "0 failures"
