# shellcheck shell=bash
# Sourced by the run command. sudo resets the environment, so that a command run through it no longer
# knows the user's display, its authority file or the user's own folders; the environment the nearest
# sudo above this process was started with still holds them.

# The parent of the process; fails when the process is gone.
parent_of() {
  local key value
  while read -r key value; do
    if [ "$key" = PPid: ]; then
      echo "$value"
      return 0
    fi
  done <"/proc/$1/status"
  return 1
} 2>/dev/null

# Exports each named variable that is not set here with its value in that environment, if any.
restore_session_behind_sudo() {
  local pid=$PPID entry wanted
  while [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != sudo ]; do
    pid=$(parent_of "$pid") || return 0
    [ "$pid" -gt 1 ] || return 0
  done
  while IFS= read -r -d '' entry; do
    for wanted in "$@"; do
      if [ "${entry%%=*}" = "$wanted" ] && [ -z "${!wanted+set}" ]; then
        export "${entry?}"
      fi
    done
  done <"/proc/$pid/environ" || return 0
}
