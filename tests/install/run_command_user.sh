#!/usr/bin/env bash
# The run command's user: through sudo it builds and starts Quorvel as the user behind sudo, with the
# page sandbox; as root with no other user it says before the start that the sandbox is off.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
source "$(dirname "$0")/run_command_stand_ins.sh"
start_xvfb

run_command FAKE_UID=1000 DISPLAY="$display" sudo
grep -q '^sudo -u alice ' "$log" || fail "through sudo it did not turn to the user: $(cat "$log")"
logged 'build Quorvel Brevolt uid=1000' || fail "through sudo it built as: $(cat "$log")"
logged 'quorvel uid=1000 flags=' || fail "through sudo it started: $(cat "$log")"
[[ "$said" != *sandbox* ]] || fail "through sudo it spoke of the sandbox: $said"

run_command FAKE_UID=0 HOME="$homes/root" DISPLAY="$display"
grep -q '^sudo' "$log" && fail "as root alone it called sudo: $(cat "$log")"
logged 'quorvel uid=0 flags= --no-sandbox' || fail "as root alone it started: $(cat "$log")"
[[ "$said" == *"page sandbox is off"* ]] || fail "as root alone it said: '$said'"

run_command FAKE_UID=1000 DISPLAY="$display"
grep -q '^sudo' "$log" && fail "as a user it called sudo itself: $(cat "$log")"
logged 'quorvel uid=1000 flags=' || fail "as a user it started: $(cat "$log")"
[ -z "$said" ] || fail "as a user it said: '$said'"
echo "ok"
