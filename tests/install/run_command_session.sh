#!/usr/bin/env bash
# The run command's graphical session and folders: through sudo the user's display, its authority file
# and the user's own folders reach the install and Quorvel as in the user's own run; a session that
# refuses the connection stops the command before the build, with what it answered.
set -euo pipefail
root=$1
work=$(mktemp -d)
wayland_pid=""
trap 'stop_xvfb; [ -z "$wayland_pid" ] || kill "$wayland_pid"; rm -rf "$work"' EXIT
source "$(dirname "$0")/run_command_stand_ins.sh"

# alice's session: an X display that admits only the holders of her cookie, and folders of her own.
authority="$work/alice.Xauthority"
write_authority "$authority"
start_xvfb "$authority"
runtime="$work/alice/run"
mkdir -p "$runtime"
chmod 0700 "$runtime"
folders=(XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$work/alice/data" XDG_CONFIG_HOME="$work/alice/config"
  XDG_CACHE_HOME="$work/alice/cache" XDG_STATE_HOME="$work/alice/state")
session=(DISPLAY="$display" XAUTHORITY="$authority" WAYLAND_DISPLAY=wayland-alice "${folders[@]}")

# Quorvel was installed into alice's program folder and started with each of the settings.
expect_started_with() {
  local how=$1 setting
  shift
  [ "$status" -eq 0 ] || fail "$how: stopped ($status): $said"
  logged "install uid=1000 into $work/alice/data/quorvel" || fail "$how: installed: $(cat "$log")"
  for setting in "$@"; do
    logged "quorvel $setting" || fail "$how: Quorvel was not given $setting: $(cat "$log")"
  done
}

for through in sudo ""; do
  run_command FAKE_UID=1000 "${session[@]}" $through
  expect_started_with "${through:-her own run} on X" "${session[@]}" QT_QPA_PLATFORM=xcb
done

# Without XAUTHORITY her cookie is in her own ~/.Xauthority, which serves through sudo too.
cp "$authority" "$homes/alice/.Xauthority"
for through in sudo ""; do
  run_command FAKE_UID=1000 DISPLAY="$display" "${folders[@]}" $through
  expect_started_with "${through:-her own run} with ~/.Xauthority" DISPLAY="$display" XAUTHORITY= \
    QT_QPA_PLATFORM=xcb
done
rm "$homes/alice/.Xauthority"

# The command stops before the build and tells what the session answered.
expect_refused() {
  local told=$1
  shift
  for through in "" sudo; do
    run_command FAKE_UID=1000 "$@" $through
    [ "$status" -ne 0 ] || fail "$* $through: went on"
    [[ "$said" == *"graphical session refuses"*"$told"* ]] || fail "$* $through: said '$said'"
    ! grep -q '^build\|^install\|^quorvel' "$log" || fail "$* $through: built: $(cat "$log")"
  done
}
expect_refused 'DISPLAY=:59999: xdpyinfo:  unable to open display ":59999".' DISPLAY=:59999
expect_refused "DISPLAY=$display: Authorization required" DISPLAY="$display" XAUTHORITY="$work/no-cookie"
expect_refused "WAYLAND_DISPLAY=wayland-alice: $runtime/wayland-alice accepts no connection" \
  WAYLAND_DISPLAY=wayland-alice XDG_RUNTIME_DIR="$runtime"
expect_refused "WAYLAND_DISPLAY=wayland-alice: XDG_RUNTIME_DIR is not set" WAYLAND_DISPLAY=wayland-alice

# A display that takes the connection and then never answers (its server stopped, a grab that is never
# let go) is told after a while, never waited on.
alice_display=$display
start_xvfb "$authority"
kill -STOP "${xvfb_pids[-1]}"
expect_refused "DISPLAY=$display: no answer within" DISPLAY="$display" XAUTHORITY="$authority"
kill -CONT "${xvfb_pids[-1]}"
display=$alice_display

# A Wayland session alone: Quorvel opens its window there once the compositor's socket accepts.
exec {wayland_out}< <(exec perl -MIO::Socket::UNIX -e \
  '$| = 1; my $server = IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 8) or die; print "ready\n"; sleep' \
  "$runtime/wayland-alice")
wayland_pid=$!
read -r _ <&"$wayland_out" || fail "no Wayland socket"
for through in "" sudo; do
  run_command FAKE_UID=1000 WAYLAND_DISPLAY=wayland-alice "${folders[@]}" $through
  expect_started_with "${through:-her own run} on Wayland" WAYLAND_DISPLAY=wayland-alice "${folders[@]}" \
    QT_QPA_PLATFORM=wayland DISPLAY=
done
# The platform the user chose is the only one tried, though Wayland would accept.
expect_refused "DISPLAY=:59999" QT_QPA_PLATFORM=xcb DISPLAY=:59999 WAYLAND_DISPLAY=wayland-alice "${folders[@]}"
# Ctrl-C while the session is tried ends the command then, not once the answer time is out: the
# terminal sends it to the command's process group, so the try must run in that group. The stand-in
# xdpyinfo takes the connection, says so on descriptor 3 and never answers.
hanging="$work/hanging-session"
mkdir -p "$hanging"
stand_in "$hanging/xdpyinfo" <<'EOF'
#!/bin/bash
sleep 600 &
sleeper=$!
trap 'echo "xdpyinfo interrupted" >>"$RUN_LOG"; kill "$sleeper"; exit 130' INT
trap 'echo "xdpyinfo ended" >>"$RUN_LOG"; kill "$sleeper"; exit 143' TERM
echo connected >&3
wait
EOF
: >"$log"
mkfifo "$work/connected"
# As the terminal's session would: the command leads a process group of its own.
setsid env -i PATH="$hanging:$bin:$PATH" RUN_LOG="$log" RUN_HOMES="$homes" HOME="$homes/alice" FAKE_UID=1000 \
  DISPLAY=:0 "${folders[@]}" bash "$repo/scripts/run-quorvel.sh" >/dev/null 2>&1 3>"$work/connected" &
command_pid=$!
exec {connected}<"$work/connected"
read -r _ <&"$connected" || fail "the session was not tried: $(cat "$log")"
kill -INT -- -"$command_pid"
wait "$command_pid" || true
exec {connected}<&-
logged "xdpyinfo interrupted" || fail "Ctrl-C did not reach the session's try: $(cat "$log")"
! grep -q '^build\|^install\|^quorvel' "$log" || fail "Ctrl-C: built: $(cat "$log")"
echo "ok"
