#!/usr/bin/env bash
# Installs the built programs into the per-user program folder, $XDG_DATA_HOME/quorvel
# (~/.local/share/quorvel by default), and prints that folder. The user's data lives there too
# (etc/, tweet/, data/, preview/): an install adds or replaces only the two programs.
# Usage: install-quorvel.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
program_dir="${XDG_DATA_HOME:-$HOME/.local/share}/quorvel"

mkdir -p "$program_dir"
cmake --install "$build" --prefix "$program_dir" >/dev/null

# Copies the tree $1 to $2 only where nothing is: an existing file, link (even one leading nowhere)
# or anything but a real folder in a place stays as it is, and nothing is copied through a link.
copy_where_nothing_is() {
  local from=$1 to=$2 entry
  if [ ! -e "$to" ] && [ ! -L "$to" ]; then
    cp -a --no-target-directory "$from" "$to"
    return
  fi
  [ -d "$from" ] && [ ! -L "$from" ] && [ -d "$to" ] && [ ! -L "$to" ] || return 0
  for entry in "$from"/* "$from"/.[!.]* "$from"/..?*; do
    if [ -e "$entry" ] || [ -L "$entry" ]; then
      copy_where_nothing_is "$entry" "$to/${entry##*/}"
    fi
  done
}

# Data of a start before the per-user folder existed sits beside the built program: carried over
# once (copied, the old files stay) while the per-user folder has no etc/ of its own, and only
# into places where the user has nothing yet.
old="$build/app"
if [ -d "$old/etc" ] && [ ! -e "$program_dir/etc" ] && [ ! -L "$program_dir/etc" ]; then
  for folder in etc tweet data preview; do
    if [ -d "$old/$folder" ]; then
      copy_where_nothing_is "$old/$folder" "$program_dir/$folder"
    fi
  done
fi
echo "$program_dir"
