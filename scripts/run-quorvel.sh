#!/usr/bin/env bash
# Installs what is missing, builds Quorvel, installs it into the per-user program folder
# ($XDG_DATA_HOME/quorvel, default ~/.local/share/quorvel) and starts it there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The program has windows only: without a graphical session it cannot start, so say so before building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quorvel needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
"$root/scripts/install-deps.sh"
QUORVEL_TESTS=OFF "$root/scripts/build.sh"
program_dir=$("$root/scripts/install-quorvel.sh" "$root/build")
# Chromium refuses to run as root without this flag.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
cd "$program_dir"
exec "$program_dir/Quorvel"
