#!/usr/bin/env bash
# Installs what is missing (through sudo when not root), builds Quorvel, installs it into the per-user
# program folder ($XDG_DATA_HOME/quorvel, default ~/.local/share/quorvel) and starts it there, as the
# user who ran the command: through sudo, the user behind it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The program has windows only: without a graphical session it cannot start, so say so before building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quorvel needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
"$root/scripts/install-deps.sh"
# The program loads third-party pages: it runs as the user behind sudo, never as root for them.
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  exec sudo -u "$SUDO_USER" -H \
    --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR,QT_QPA_PLATFORM \
    bash "$root/scripts/run-quorvel.sh" "$@"
fi
"$root/scripts/build.sh" Quorvel Brevolt
program_dir=$("$root/scripts/install-quorvel.sh" "$root/build")
if [ "$(id -u)" -eq 0 ]; then
  echo "Quorvel runs as root, so the browser's page sandbox is off: Chromium refuses to run as root" \
    "with it. Run this command as an ordinary user (or through sudo) to keep the sandbox." >&2
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
cd "$program_dir"
exec "$program_dir/Quorvel"
