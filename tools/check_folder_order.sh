#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the order below (bottom first),
# so that every wing stays below the main window and the start-up. A subfolder listed here has a rank
# of its own; any other subfolder shares its folder's.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
order=(platform/net platform platform/browser textutil updater widgets appdata browsing twitter accounts
       snippets sources search blogs schedule run mainwindow app)

cd "$root"
grep -rHoE '^#include "[a-z_]+/[^"]+"' --include='*.cpp' --include='*.h' "${order[@]}" |
    sed -E 's|:#include "|:|; s|"$||' | sort -u |
    awk -F: -v order="${order[*]}" '
        # The rank of the longest listed folder that holds the path.
        function rank(path,    i, best, length_) {
            best = -1; length_ = 0
            for (i = 1; i <= n; i++)
                if ((path == folders[i] || index(path, folders[i] "/") == 1) && length(folders[i]) > length_) {
                    best = i; length_ = length(folders[i])
                }
            return best
        }
        function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
        BEGIN { n = split(order, folders, " ") }
        rank(folder($2)) > rank(folder($1)) {
            print $1 " includes " $2 ", which lies above " folder($1) > "/dev/stderr"
            failed = 1
        }
        END { exit failed }'
