# shellcheck shell=bash
# Sourced first by the install tests: fail() ends a test with its reason, and $work is a fresh folder
# of the test's own, removed at its end.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
