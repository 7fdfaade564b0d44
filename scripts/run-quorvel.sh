#!/usr/bin/env bash
# Installs what is missing (through sudo when not root), builds Quorvel, installs it into the per-user
# program folder ($XDG_DATA_HOME/quorvel, default ~/.local/share/quorvel) and starts it there, as the
# user who ran the command: through sudo, the user behind it, with that user's session and folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# What places the user's session and folders: sudo drops them, so they come back from the environment
# sudo was started with.
session_variables=(DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM XDG_RUNTIME_DIR XDG_DATA_HOME
  XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME)
through_sudo() { [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; }
if through_sudo; then
  source "$root/scripts/session-behind-sudo.sh"
  restore_session_behind_sudo "${session_variables[@]}"
fi
# The program has windows only: without a graphical session it cannot start, so say so before building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quorvel needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
"$root/scripts/install-deps.sh"
# The program loads third-party pages: it runs as the user behind sudo, never as root for them.
if through_sudo; then
  preserved=$(IFS=,; echo "${session_variables[*]}")
  exec sudo -u "$SUDO_USER" -H --preserve-env="$preserved" bash "$root/scripts/run-quorvel.sh" "$@"
fi
# A display that refuses the connection would end Quorvel at its start: it is tried before the build.
source "$root/scripts/graphical-session.sh"
choose_graphical_platform || exit 1
"$root/scripts/build.sh" Quorvel Brevolt
program_dir=$("$root/scripts/install-quorvel.sh" "$root/build")
if [ "$(id -u)" -eq 0 ]; then
  echo "Quorvel runs as root, so the browser's page sandbox is off: Chromium refuses to run as root" \
    "with it. Run this command as an ordinary user (or through sudo) to keep the sandbox." >&2
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
cd "$program_dir"
exec "$program_dir/Quorvel"
