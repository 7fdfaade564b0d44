#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the order below (bottom first),
# so that every wing stays below the main window and the start-up.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
order=(platform textutil updater widgets appdata browsing twitter accounts snippets sources search blogs
       schedule run mainwindow app)

rank() {
    local i
    for i in "${!order[@]}"; do
        [[ "${order[$i]}" == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

status=0
for folder in "${order[@]}"; do
    own=$(rank "$folder")
    while IFS=: read -r file included; do
        target=$(rank "${included%%/*}")
        if ((target > own)); then
            echo "$file includes $included, which lies above $folder" >&2
            status=1
        fi
    done < <(grep -rHoE '^#include "[a-z_]+/[^"]+"' --include='*.cpp' --include='*.h' "$root/$folder" |
             sed -E 's|^'"$root"'/||; s|:#include "|:|; s|"$||')
done
exit $status
