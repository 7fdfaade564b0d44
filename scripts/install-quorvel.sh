#!/usr/bin/env bash
# Installs the built programs into the per-user program folder, $XDG_DATA_HOME/quorvel
# (~/.local/share/quorvel by default or when XDG_DATA_HOME is not absolute), and prints that folder.
# The user's data lives there too (etc/, tweet/, data/, preview/): an install adds or replaces only the
# two programs.
# Usage: install-quorvel.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
# A relative XDG_DATA_HOME is no valid setting: it names another folder from each working folder.
data_home=${XDG_DATA_HOME:-}
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
program_dir="$data_home/quorvel"

mkdir -p "$program_dir"
cmake --install "$build" --prefix "$program_dir" >/dev/null

# The folders of an earlier version's data, in the order they are carried over (etc/ last, see below).
carried_folders=(tweet data preview etc)

# Whether the path $1 (absolute, without "." or "..") lies in one of the carried folders of $old.
in_carried_folders() {
  local folder
  for folder in "${carried_folders[@]}"; do
    case "$1/" in "$old_path/$folder"/*) return 0 ;; esac
  done
  return 1
}

# In the copy $1 of $2, a relative link that leads out of the carried folders would lead from its new
# place to another file or to none: it is made absolute, to lead where it led.
anchor_outward_links() {
  local copy=$1 from=$2 link target led_to
  while IFS= read -r -d '' link; do
    target=$(readlink -- "$link")
    [[ "$target" == /* ]] && continue
    led_to=$(realpath -m -s -- "$(dirname -- "$from${link#"$copy"}")/$target")
    in_carried_folders "$led_to" || ln -sfn -- "$led_to" "$link" || return 1
  done < <(find "$copy" -type l -print0)
}

# Copies the tree $1 to $2 only where nothing is: an existing file, link (even one leading nowhere)
# or anything but a real folder in a place stays as it is, and nothing is copied through a link. Each
# item is copied into $staging and renamed into its place once whole, so that a copy that fails half
# way leaves nothing there. Fails when a copy fails. Links are copied as links (anchored as above).
copy_where_nothing_is() {
  local from=$1 to=$2 entry
  if [ ! -e "$to" ] && [ ! -L "$to" ]; then
    rm -rf "$staging/item"
    cp -a --no-target-directory "$from" "$staging/item" || return 1
    anchor_outward_links "$staging/item" "$from" || return 1
    mv --no-clobber --no-target-directory "$staging/item" "$to" || return 1
    return 0
  fi
  [ -d "$from" ] && [ ! -L "$from" ] && [ -d "$to" ] && [ ! -L "$to" ] || return 0
  for entry in "$from"/* "$from"/.[!.]* "$from"/..?*; do
    if [ -e "$entry" ] || [ -L "$entry" ]; then
      copy_where_nothing_is "$entry" "$to/${entry##*/}" || return 1
    fi
  done
}

# Data of a start before the per-user folder existed sits beside the built program: carried over
# (copied, the old files stay) while the per-user folder has no etc/ of its own, and only into places
# where the user has nothing yet. etc/ comes last and marks the carrying as done: an install whose copy
# failed says so, and the next one carries what is still missing.
old="$build/app"
old_path=$(realpath -m -s -- "$old")
if [ -d "$old/etc" ] && [ ! -e "$program_dir/etc" ] && [ ! -L "$program_dir/etc" ]; then
  staging=$(mktemp -d "$program_dir/.carrying-XXXXXX")
  trap 'rm -rf "$staging"' EXIT
  for folder in "${carried_folders[@]}"; do
    if [ -d "$old/$folder" ] && ! copy_where_nothing_is "$old/$folder" "$program_dir/$folder"; then
      echo "The data of an earlier version in $old could not all be copied into $program_dir" \
        "(see above); nothing there was replaced. The next install copies what is still missing;" \
        "move $old away to install without it." >&2
      exit 1
    fi
  done
fi
echo "$program_dir"
