#!/usr/bin/env bash
# Installs into a per-user folder that already holds a user's data, twice, and checks that the programs
# are in place and not one byte of the data changed; then the carrying over of an earlier version's data,
# the default folder (also for a relative XDG_DATA_HOME) and the run command's refusal without a
# graphical session.
set -euo pipefail
root=$1
build=$2
source "$(dirname "$0")/install_test_start.sh"
home=$work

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
# A relative XDG_DATA_HOME names no one folder (another from each working folder): the default stands in.
printed=$(cd "$home" && XDG_DATA_HOME=share HOME="$home/user" bash "$root/scripts/install-quorvel.sh" "$build")
[ "$printed" = "$home/user/.local/share/quorvel" ] || fail "a relative XDG_DATA_HOME gave '$printed'"

# Data an earlier version kept beside the built program is carried over only where the program folder
# has nothing: what is there (a file, a folder, a link, even one leading nowhere) stays as it is, and
# nothing is written through a link.
old_build="$home/old-build"
mkdir -p "$old_build/app/etc" "$old_build/app/tweet/alice" "$old_build/app/tweet/bob" "$old_build/app/tweet/carol" \
  "$old_build/app/data" "$old_build/app/preview"
echo "include(\"$build/cmake_install.cmake\")" >"$old_build/cmake_install.cmake"
printf 'old settings\r\n' >"$old_build/app/etc/config.ini"
printf 'old rows\r\n' >"$old_build/app/tweet/alice/A.txt"
printf 'old B rows\r\n' >"$old_build/app/tweet/alice/B.txt"
printf 'bob rows\r\n' >"$old_build/app/tweet/bob/A.txt"
printf 'carol rows\r\n' >"$old_build/app/tweet/carol/A.txt"
printf 'old entry' >"$old_build/app/data/entry.html"
printf 'old page' >"$old_build/app/preview/page.html"

export XDG_DATA_HOME="$home/carried"
program_dir="$XDG_DATA_HOME/quorvel"
outside="$home/outside"
mkdir -p "$program_dir/tweet/alice" "$program_dir/preview" "$outside"
printf 'new rows\r\n' >"$program_dir/tweet/alice/A.txt"
printf 'a file named carol' >"$program_dir/tweet/carol"
ln -s "$outside" "$program_dir/data"
ln -s "$outside/page.html" "$program_dir/preview/page.html"
kept() { (cd "$program_dir" && find tweet data preview -printf '%p %y %l\n' -type f -exec sha256sum {} + | sort); }
before=$(kept)

bash "$root/scripts/install-quorvel.sh" "$old_build" >/dev/null
[ "$(cat "$program_dir/tweet/alice/A.txt")" = $'new rows\r' ] || fail "the install put old rows over the user's A.txt"
[ -z "$(ls -A "$outside")" ] || fail "the install wrote through a link: $(ls -A "$outside")"
[ "$(cat "$program_dir/etc/config.ini")" = $'old settings\r' ] || fail "the old settings were not carried over"
[ "$(cat "$program_dir/tweet/alice/B.txt")" = $'old B rows\r' ] || fail "a missing B.txt was not carried over"
[ "$(cat "$program_dir/tweet/bob/A.txt")" = $'bob rows\r' ] || fail "a missing account folder was not carried over"
after=$(kept | grep -v -e 'alice/B.txt' -e 'tweet/bob')
[ "$after" = "$before" ] || fail "the install changed what was there: $(diff <(echo "$before") <(echo "$after"))"
[ -f "$old_build/app/tweet/alice/A.txt" ] || fail "the carried data left the old folder"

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
