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

# Data of a start before the per-user folder existed sits beside the built program: carried over
# once (copied, the old files stay) while the per-user folder has no data of its own.
old="$build/app"
if [ -d "$old/etc" ] && [ ! -e "$program_dir/etc" ]; then
  for folder in etc tweet data preview; do
    [ -d "$old/$folder" ] && cp -a "$old/$folder" "$program_dir/"
  done
fi
echo "$program_dir"
