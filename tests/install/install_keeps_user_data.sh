#!/usr/bin/env bash
# Installs into a per-user folder that already holds a user's data, twice, and checks that the programs
# are in place and not one byte of the data changed; then the default folder and the run command's
# refusal without a graphical session.
set -euo pipefail
root=$1
build=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export XDG_DATA_HOME="$home/share"
program_dir="$XDG_DATA_HOME/quorvel"
mkdir -p "$program_dir/etc" "$program_dir/tweet/alice" "$program_dir/data"
printf '[CONFIG]\r\nAUTO=1\r\n[SERVICES]\r\nOAUTH_CONSUMER_KEY=mine\r\n' >"$program_dir/etc/config.ini"
printf '"FC2","t","u"\r\n' >"$program_dir/etc/bloglist.dat"
printf 'pending\r\n' >"$program_dir/tweet/alice/A.txt"
printf 'kept' >"$program_dir/data/entry.html"

snapshot() { (cd "$program_dir" && find etc tweet data -type f -exec sha256sum {} + | sort); }
before=$(snapshot)

for round in first second; do
  printed=$(bash "$root/scripts/install-quorvel.sh" "$build")
  [ "$printed" = "$program_dir" ] || fail "$round install named '$printed'"
  [ -x "$program_dir/Quorvel" ] || fail "$round install left no Quorvel"
  [ -x "$program_dir/Brevolt" ] || fail "$round install left no Brevolt"
  cmp -s "$build/app/Quorvel" "$program_dir/Quorvel" || fail "$round install has another Quorvel"
  [ "$(snapshot)" = "$before" ] || fail "$round install changed the user's data"
done

printed=$(env -u XDG_DATA_HOME HOME="$home/user" bash "$root/scripts/install-quorvel.sh" "$build")
[ "$printed" = "$home/user/.local/share/quorvel" ] || fail "default folder was '$printed'"
[ -x "$home/user/.local/share/quorvel/Quorvel" ] || fail "default install left no Quorvel"

# Without a graphical session the run command says so at once and neither builds nor installs.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SUDO_USER XDG_DATA_HOME="$home/none" \
  bash "$root/scripts/run-quorvel.sh" 2>&1)
status=$?
set -e
[ "$status" -ne 0 ] || fail "run command started without a graphical session"
[[ "$message" == *"graphical session"* ]] || fail "run command said '$message'"
[ ! -e "$home/none" ] || fail "run command installed without a graphical session"
echo "ok"
