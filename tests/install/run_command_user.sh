#!/usr/bin/env bash
# The run command's user: through sudo it builds and starts Quorvel as the user behind sudo, with the
# page sandbox; as root with no other user it says before the start that the sandbox is off. The
# steps it calls and the commands id and sudo are stand-ins that note who runs them.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

repo="$work/repo"
bin="$work/bin"
log="$work/log"
mkdir -p "$repo/scripts" "$bin"
cp "$root/scripts/run-quorvel.sh" "$repo/scripts/"

stand_in() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"
  chmod +x "$1"
}
stand_in "$repo/scripts/install-deps.sh" 'echo "deps uid=$(id -u)" >>"$RUN_LOG"'
stand_in "$repo/scripts/build.sh" 'echo "build $* uid=$(id -u)" >>"$RUN_LOG"'
stand_in "$repo/scripts/install-quorvel.sh" '
mkdir -p "$RUN_PROGRAM_DIR"
printf "#!/usr/bin/env bash\necho \"quorvel uid=\$(id -u) flags=\${QTWEBENGINE_CHROMIUM_FLAGS:-}\" >>\"\$RUN_LOG\"\n" \
  >"$RUN_PROGRAM_DIR/Quorvel"
chmod +x "$RUN_PROGRAM_DIR/Quorvel"
echo "$RUN_PROGRAM_DIR"'
stand_in "$bin/id" 'if [ "${1:-}" = -u ]; then echo "${FAKE_UID:-0}"; else exec /usr/bin/id "$@"; fi'
# Becomes the user named by -u (uid 1000 here) and runs the command after the options, as sudo would.
stand_in "$bin/sudo" '
echo "sudo $*" >>"$RUN_LOG"
while [ "${1:-}" != bash ]; do shift; done
FAKE_UID=1000 SUDO_USER=root exec "$@"'

# Runs the command as the given uid (and sudo user); prints what it said on its error output.
run_as() {
  : >"$log"
  env PATH="$bin:$PATH" DISPLAY=:99 RUN_LOG="$log" RUN_PROGRAM_DIR="$work/program" FAKE_UID="$1" \
    SUDO_USER="$2" QTWEBENGINE_CHROMIUM_FLAGS= bash "$repo/scripts/run-quorvel.sh" 2>&1 >/dev/null
}

said=$(run_as 0 alice)
grep -q '^sudo -u alice ' "$log" || fail "through sudo it did not turn to the user: $(cat "$log")"
grep -qx 'build Quorvel Brevolt uid=1000' "$log" || fail "through sudo it built as: $(cat "$log")"
grep -qx 'quorvel uid=1000 flags=' "$log" || fail "through sudo it started: $(cat "$log")"
[[ "$said" != *sandbox* ]] || fail "through sudo it spoke of the sandbox: $said"

said=$(run_as 0 "")
grep -q '^sudo' "$log" && fail "as root alone it called sudo: $(cat "$log")"
grep -qx 'quorvel uid=0 flags= --no-sandbox' "$log" || fail "as root alone it started: $(cat "$log")"
[[ "$said" == *"page sandbox is off"* ]] || fail "as root alone it said: '$said'"

said=$(run_as 1000 "")
grep -q '^sudo' "$log" && fail "as a user it called sudo itself: $(cat "$log")"
grep -qx 'quorvel uid=1000 flags=' "$log" || fail "as a user it started: $(cat "$log")"
[ -z "$said" ] || fail "as a user it said: '$said'"
echo "ok"
