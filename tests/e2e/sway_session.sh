# A private headless sway session for the Wayland tests and benchmarks.
# Source it, then:
#   start_sway [--xwayland]   sway on a private runtime folder and session
#                             bus, swaybar as the tray host; exits 77 with a
#                             message when sway cannot start here (the test
#                             is then skipped).  With --xwayland, XWayland
#                             too where it starts: SWAY_XWAYLAND is then its
#                             display (DISPLAY stays unset, so that Qt
#                             programs run natively), else empty
#                             SWAY_EXTRA_CONFIG, when set, is added to its
#                             configuration (e.g. bindsym lines)
#   start_keyboard TOOL       the persistent virtual keyboard (virtual_keyboard.c)
#   kbd COMMAND               one keyboard command, e.g. `kbd chord ctrl+q`,
#                             returning once the compositor has the keys
#   sway_ipc ARGS...          swaymsg on this session
#   focused_app_id            app_id (or X11 class) of the focused window
#   wait_for_app_focus ID     waits until the window with that app_id has the focus
#   sway_session_stop         stops all of it (also done on exit)
# Start the compositor once per test program, not per case: it takes about
# half a second, and over a second with XWayland.
# Sourced by a script that runs under `set -euo pipefail`.

SWAY_SKIP=77
SWAY_WORK=${SWAY_WORK:-$(mktemp -d)}
SWAY_PGID=""
SWAY_DBUS_PID=""
KBD_PID=""
KBD_ACKS=0

sway_session_stop() {
  [[ -n "$KBD_PID" ]] && kill "$KBD_PID" 2>/dev/null || true
  # As a process group: sway's fork helper and XWayland otherwise outlive it.
  if [[ -n "$SWAY_PGID" ]]; then
    kill -TERM -- "-$SWAY_PGID" 2>/dev/null || true
    for _ in $(seq 10); do kill -0 -- "-$SWAY_PGID" 2>/dev/null || break; sleep 0.05; done
    kill -KILL -- "-$SWAY_PGID" 2>/dev/null || true
  fi
  [[ -n "$SWAY_DBUS_PID" ]] && kill "$SWAY_DBUS_PID" 2>/dev/null || true
  SWAY_PGID="" SWAY_DBUS_PID="" KBD_PID=""
}

sway_skip() {
  echo "SKIP: $*" >&2
  [[ -s "$SWAY_WORK/sway.log" ]] && tail -n 20 "$SWAY_WORK/sway.log" >&2
  sway_session_stop
  exit $SWAY_SKIP
}

sway_ipc() { swaymsg -s "$SWAYSOCK" "$@"; }

_sway_poll() {  # _sway_poll SECONDS COMMAND...
  local tries=$(($1 * 50))
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.02
  done
  return 1
}

_sway_socket() {
  local s
  s=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1) || return 1
  [[ -n "$s" ]] && swaymsg -s "$s" -t get_version >/dev/null 2>&1 && echo "$s"
}

start_sway() {
  local xwayland=disable
  [[ "${1:-}" == "--xwayland" ]] && xwayland=force
  for tool in sway swaymsg swaybar dbus-daemon unshare setsid; do
    command -v "$tool" >/dev/null || sway_skip "$tool is not installed"
  done
  export XDG_RUNTIME_DIR=$SWAY_WORK/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  # The programs sway starts (its exec and bindsym lines) run as the mapped
  # user of its namespace, whose credentials no longer match on the bus: it
  # lets them in as anonymous clients of this private bus.
  cat >"$SWAY_WORK/bus.conf" <<EOF
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <auth>EXTERNAL</auth>
  <auth>ANONYMOUS</auth>
  <allow_anonymous/>
</busconfig>
EOF
  dbus-daemon --config-file="$SWAY_WORK/bus.conf" --fork --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-pid \
    >"$SWAY_WORK/dbus.pid" || sway_skip "no private session bus"
  SWAY_DBUS_PID=$(cat "$SWAY_WORK/dbus.pid")
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
  cat >"$SWAY_WORK/sway.conf" <<EOF
xwayland $xwayland
output HEADLESS-1 resolution 1280x800
focus_follows_mouse no
bar {
  tray_output *
}
exec sh -c 'echo "\$DISPLAY" > "$SWAY_WORK/display.tmp" && mv "$SWAY_WORK/display.tmp" "$SWAY_WORK/display"'
${SWAY_EXTRA_CONFIG:-}
EOF
  # sway refuses to run as root; XWayland needs a mapped user to compile its
  # keymap.  A new session makes it the leader of a group stopped as one.
  unset WAYLAND_DISPLAY SWAYSOCK DISPLAY
  # What sway starts (the bound keys' commands) must not inherit the test
  # runner's offscreen Qt platform.
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    setsid env -u QT_QPA_PLATFORM unshare --user --map-user=1000 --map-group=1000 sway -c "$SWAY_WORK/sway.conf" \
    >"$SWAY_WORK/sway.log" 2>&1 &
  SWAY_PGID=$!
  _sway_poll 10 _sway_socket || sway_skip "headless sway does not start here"
  export SWAYSOCK
  SWAYSOCK=$(_sway_socket)
  local socket
  socket=$(ls "$XDG_RUNTIME_DIR" | grep -E '^wayland-[0-9]+$' | head -1)
  [[ -n "$socket" ]] || sway_skip "sway made no Wayland socket"
  export WAYLAND_DISPLAY=$socket
  _sway_poll 10 test -s "$SWAY_WORK/display" || sway_skip "sway ran no command from its config"
  SWAY_XWAYLAND=""
  if [[ "$xwayland" == force ]]; then
    local display
    display=$(cat "$SWAY_WORK/display")
    if [[ -n "$display" ]] && _sway_poll 15 xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK; then
      SWAY_XWAYLAND=$display
    else
      echo "note: XWayland did not start here; the X11 cases are skipped" >&2
    fi
  fi
}

# start_keyboard TOOL: one virtual keyboard for the whole session.
start_keyboard() {
  mkfifo "$SWAY_WORK/kbd"
  : >"$SWAY_WORK/kbd.out"
  "$1" "$SWAY_WORK/kbd" >>"$SWAY_WORK/kbd.out" 2>&1 &
  KBD_PID=$!
  _sway_poll 10 grep -q '^ready$' "$SWAY_WORK/kbd.out" || {
    cat "$SWAY_WORK/kbd.out" >&2
    echo "FAIL: the virtual keyboard did not start" >&2
    exit 1
  }
}

kbd() {
  echo "$*" >"$SWAY_WORK/kbd"
  KBD_ACKS=$((KBD_ACKS + 1))
  _sway_poll 10 _kbd_answered || { echo "FAIL: the virtual keyboard did not answer '$*'" >&2; exit 1; }
  if [[ "$(grep -E '^(ok|error)' "$SWAY_WORK/kbd.out" | sed -n "${KBD_ACKS}p")" != ok ]]; then
    echo "FAIL: the virtual keyboard refused '$*'" >&2
    exit 1
  fi
}
_kbd_answered() { (($(grep -cE '^(ok|error)' "$SWAY_WORK/kbd.out") >= KBD_ACKS)); }

focused_app_id() {
  sway_ipc -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("focused") and n.get("type") in ("con", "floating_con"):
        print(n.get("app_id") or (n.get("window_properties") or {}).get("class") or "")
        return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
walk(json.load(sys.stdin))'
}

wait_for_app_focus() { _sway_poll 10 _app_focused "$1"; }
_app_focused() { [[ "$(focused_app_id)" == "$1" ]]; }
