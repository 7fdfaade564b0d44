# shellcheck shell=bash
# Sourced by the run command's tests: a copy of the command whose steps, and the commands id, sudo and
# cmake, are stand-ins that note who runs them and with what; and Xvfb displays to open windows on.
# Expects $root (the source tree) and $work (a fresh folder the caller removes).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

repo="$work/repo"
bin="$work/bin"
log="$work/log"
homes="$work/home"
mkdir -p "$repo/scripts" "$bin" "$homes/root" "$homes/alice"
for script in run-quorvel.sh session-behind-sudo.sh graphical-session.sh install-quorvel.sh; do
  cp "$root/scripts/$script" "$repo/scripts/"
done

# Writes an executable stand-in from standard input.
stand_in() {
  cat >"$1"
  chmod +x "$1"
}
stand_in "$repo/scripts/install-deps.sh" <<'EOF'
#!/bin/bash
echo "deps uid=$(id -u)" >>"$RUN_LOG"
EOF
stand_in "$repo/scripts/build.sh" <<'EOF'
#!/bin/bash
echo "build $* uid=$(id -u)" >>"$RUN_LOG"
EOF
# cmake --install ... --prefix DIR: puts in a Quorvel that notes who started it and the session and
# folders it was given.
stand_in "$bin/cmake" <<'EOF'
#!/bin/bash
while [ "${1:-}" != --prefix ]; do shift; done
echo "install uid=$(id -u) into $2" >>"$RUN_LOG"
cat >"$2/Quorvel" <<'QUORVEL'
#!/bin/bash
echo "quorvel uid=$(id -u) flags=${QTWEBENGINE_CHROMIUM_FLAGS:-}" >>"$RUN_LOG"
for name in DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME \
  XDG_STATE_HOME QT_QPA_PLATFORM; do
  echo "quorvel $name=${!name:-}" >>"$RUN_LOG"
done
QUORVEL
chmod +x "$2/Quorvel"
EOF
stand_in "$bin/id" <<'EOF'
#!/bin/bash
if [ "${1:-}" = -u ]; then echo "${FAKE_UID:-0}"; else exec /usr/bin/id "$@"; fi
EOF
# Resets the environment as sudo does, keeping PATH, DISPLAY (which sudo's defaults keep), the
# variables named by --preserve-env and the test's RUN_ wiring; runs the command as the user named by
# -u (alice, uid 1000) or as root, with that user's HOME, and stays its parent, as sudo does.
stand_in "$bin/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$RUN_LOG"
user=root
keep=(PATH DISPLAY)
while [ $# -gt 0 ]; do
  case $1 in
    -u) user=$2; shift 2 ;;
    -H) shift ;;
    --preserve-env=*) IFS=, read -ra named <<<"${1#*=}"; keep+=("${named[@]}"); shift ;;
    *) break ;;
  esac
done
uid=0
[ "$user" = root ] || uid=1000
caller=root
[ "${FAKE_UID:-0}" = 0 ] || caller=alice
kept=()
for name in "${keep[@]}" ${!RUN_@}; do
  [ -z "${!name+set}" ] || kept+=("$name=${!name}")
done
env -i "${kept[@]}" HOME="$RUN_HOMES/$user" FAKE_UID=$uid SUDO_USER=$caller "$@"
exit $?
EOF

# Runs the command in an environment of the test's wiring and alice's HOME and what is given
# (NAME=value ..., then maybe sudo to run it through); sets $said to what it wrote on its error output
# and $status to its exit status.
run_command() {
  : >"$log"
  set +e
  said=$(env -i PATH="$bin:$PATH" RUN_LOG="$log" RUN_HOMES="$homes" HOME="$homes/alice" "$@" \
    bash "$repo/scripts/run-quorvel.sh" 2>&1 >/dev/null)
  status=$?
  set -e
}

# Starts Xvfb on a free display and sets $display to it, once it accepts connections; with an
# authority file it admits only the clients that hold its cookie.
xvfb_pids=()
start_xvfb() {
  local admits=() number
  [ -z "${1:-}" ] || admits=(-auth "$1")
  exec {xvfb_out}< <(exec Xvfb -displayfd 1 -nolisten tcp "${admits[@]}" 2>/dev/null)
  xvfb_pids+=($!)
  read -r number <&"$xvfb_out" || fail "Xvfb did not start"
  display=":$number"
}

stop_xvfb() {
  [ ${#xvfb_pids[@]} -eq 0 ] || kill "${xvfb_pids[@]}" 2>/dev/null || true
}

# An authority file with one cookie for every display.
write_authority() {
  local cookie
  cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" | xauth -q -f "$1" nmerge - 2>/dev/null
}

# True when the log holds the line exactly.
logged() { grep -qxF -- "$1" "$log"; }
