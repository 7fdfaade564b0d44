#!/usr/bin/env bash
# The carrying over of an earlier version's data when a copy fails half way (a file the user may not
# read, a full disk): the install fails and says so, leaves nothing half copied, and each later install
# tries again until all of it is carried, instead of taking the half for done.
set -euo pipefail
root=$1
build=$2
source "$(dirname "$0")/install_test_start.sh"

# cp as the install calls it, except that a file named "cut-short" stops the copy half way, as a full
# disk would: half of it is written, the rest of the tree is copied, and the copy fails.
real_cp=$(command -v cp)
mkdir -p "$work/bin"
cat >"$work/bin/cp" <<EOF
#!/bin/bash
"$real_cp" "\$@" || exit
to=\${!#}
status=0
while IFS= read -r -d '' half; do
  truncate --size=3 "\$half"
  echo "cp: error writing '\$half': No space left on device" >&2
  status=1
done < <(find "\$to" -name cut-short -type f -print0)
exit \$status
EOF
chmod +x "$work/bin/cp"

old_build="$work/old-build"
mkdir -p "$old_build/app/etc" "$old_build/app/tweet/alice" "$old_build/app/data"
echo "include(\"$build/cmake_install.cmake\")" >"$old_build/cmake_install.cmake"
printf 'old settings\r\n' >"$old_build/app/etc/config.ini"
printf 'old rows\r\n' >"$old_build/app/tweet/alice/A.txt"
printf 'old entry of some length' >"$old_build/app/data/cut-short"

export XDG_DATA_HOME="$work/share"
program_dir="$XDG_DATA_HOME/quorvel"
install() { PATH="$work/bin:$PATH" bash "$root/scripts/install-quorvel.sh" "$old_build" 2>&1 >/dev/null; }

for round in first second; do
  if said=$(install); then
    fail "the $round install took a copy cut short for done"
  fi
  [[ "$said" == *"$old_build/app"* ]] || fail "the $round install did not name the earlier data: $said"
  [ ! -e "$program_dir/etc" ] || fail "the $round install marked the carrying as done"
  [ ! -e "$program_dir/data/cut-short" ] || fail "the $round install left a file half copied"
  litter=$(cd "$program_dir" && ls -A | grep -v -x -e Quorvel -e Brevolt -e tweet -e data || true)
  [ -z "$litter" ] || fail "the $round install left: $litter"
done

mv "$old_build/app/data/cut-short" "$old_build/app/data/entry.html"
install >/dev/null || fail "the install failed once the copy could be made"
[ "$(cat "$program_dir/data/entry.html")" = 'old entry of some length' ] || fail "the entry was not carried"
[ "$(cat "$program_dir/etc/config.ini")" = $'old settings\r' ] || fail "the settings were not carried"
[ "$(cat "$program_dir/tweet/alice/A.txt")" = $'old rows\r' ] || fail "the rows were not carried"
[ -z "$(cd "$program_dir" && ls -A | grep -v -x -e Quorvel -e Brevolt -e etc -e tweet -e data)" ] ||
  fail "the install left: $(ls -A "$program_dir")"
echo "ok"
