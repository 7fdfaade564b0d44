# shellcheck shell=bash
# Sourced by the run command: connects to the graphical session as Quorvel will, so that a display
# that refuses is told before the build instead of ending Quorvel at its start.

# How long a session may take to answer the connection: one that takes it and then says nothing (its
# server stopped, a grab never let go) would hold Quorvel at its start just the same.
session_answer_seconds=20

# Runs the command for at most that long, in the run command's own process group, so that Ctrl-C in
# the terminal reaches it at once (timeout would otherwise put it in a group of its own).
within_answer_time() {
  timeout --foreground "$session_answer_seconds" "$@"
}

# Why the X display in DISPLAY refuses this user (its authority from XAUTHORITY or ~/.Xauthority);
# nothing when it accepts.
x_display_refusal() {
  local said status=0
  said=$(within_answer_time xdpyinfo 2>&1 >/dev/null) || status=$?
  case $status in
    0) ;;
    124) echo "DISPLAY=${DISPLAY:-}: no answer within $session_answer_seconds s" ;;
    *) echo "DISPLAY=${DISPLAY:-}: ${said:-xdpyinfo failed}" ;;
  esac
}

# Why the Wayland compositor's socket refuses; nothing when it accepts a connection.
wayland_refusal() {
  local socket=$WAYLAND_DISPLAY
  if [[ $socket != /* ]]; then
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
      echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY: XDG_RUNTIME_DIR is not set"
      return 0
    fi
    socket=$XDG_RUNTIME_DIR/$socket
  fi
  within_answer_time perl -MIO::Socket::UNIX -e \
    'IO::Socket::UNIX->new(Peer => $ARGV[0]) or exit 1' "$socket" 2>/dev/null ||
    echo "WAYLAND_DISPLAY=$WAYLAND_DISPLAY: $socket accepts no connection"
}

# Chooses the session Quorvel opens its window in, X before Wayland, and sets QT_QPA_PLATFORM to it;
# a platform the user set is tried alone, and one that is neither (offscreen, vnc ...) is left to Qt.
# False, with what each session answered, when none accepts.
choose_graphical_platform() {
  local chosen=${QT_QPA_PLATFORM:-} refusals=() refusal
  case $chosen in
    "" | xcb* | wayland*) ;;
    *) return 0 ;;
  esac
  if [[ $chosen == xcb* ]] || { [ -z "$chosen" ] && [ -n "${DISPLAY:-}" ]; }; then
    refusal=$(x_display_refusal)
    [ -z "$refusal" ] && export QT_QPA_PLATFORM=${chosen:-xcb} && return 0
    refusals+=("$refusal")
  fi
  if [[ $chosen == wayland* ]] || { [ -z "$chosen" ] && [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    refusal=$(wayland_refusal)
    [ -z "$refusal" ] && export QT_QPA_PLATFORM=${chosen:-wayland} && return 0
    refusals+=("$refusal")
  fi
  echo "Quorvel cannot open its window: the graphical session refuses the connection." >&2
  printf '%s\n' "${refusals[@]}" >&2
  return 1
}
