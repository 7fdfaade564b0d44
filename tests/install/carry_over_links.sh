#!/usr/bin/env bash
# Links among an earlier version's data are carried over to lead where they led: a relative link out of
# the carried folders (to notes beside the build, say) would lead from the program folder to another
# file or to none, so it is carried as an absolute one; a relative link among the carried folders stays
# relative and leads to the carried copy.
set -euo pipefail
root=$1
build=$2
source "$(dirname "$0")/install_test_start.sh"

old_build="$work/builds/old"
notes="$work/builds/notes"
mkdir -p "$old_build/app/etc" "$old_build/app/data" "$old_build/app/tweet" "$notes"
echo "include(\"$build/cmake_install.cmake\")" >"$old_build/cmake_install.cmake"
printf 'old settings\r\n' >"$old_build/app/etc/config.ini"
printf 'my notes' >"$notes/free1.dat"
ln -s ../../../notes/free1.dat "$old_build/app/etc/free1.dat"
printf 'carried text' >"$old_build/app/data/free2.txt"
ln -s ../data/free2.txt "$old_build/app/etc/free2.dat"
ln -s ../../gone "$old_build/app/tweet/nowhere"
ln -s ../tweet "$old_build/app/data/accounts"

export XDG_DATA_HOME="$work/share"
program_dir="$XDG_DATA_HOME/quorvel"
bash "$root/scripts/install-quorvel.sh" "$old_build" >/dev/null

[ "$(cat "$program_dir/etc/free1.dat")" = 'my notes' ] ||
  fail "a link out of the carried folders leads to '$(readlink "$program_dir/etc/free1.dat")'"
[ "$(readlink "$program_dir/tweet/nowhere")" = "$old_build/gone" ] ||
  fail "a link leading nowhere was carried leading to '$(readlink "$program_dir/tweet/nowhere")'"
[ "$(readlink "$program_dir/etc/free2.dat")" = ../data/free2.txt ] ||
  fail "a link among the carried folders became '$(readlink "$program_dir/etc/free2.dat")'"
[ "$(readlink "$program_dir/data/accounts")" = ../tweet ] ||
  fail "a link to a carried folder became '$(readlink "$program_dir/data/accounts")'"
[ "$(cat "$program_dir/etc/free2.dat")" = 'carried text' ] || fail "the carried text cannot be read"
echo "ok"
