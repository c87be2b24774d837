# A headless GNOME compositor (Mutter, Wayland only) for the desktop tests,
# on a private runtime folder and session bus, with a keyboard kept for the
# whole session (mutter_keyboard.py).  The keyboard helpers are the sway
# rig's:
#   start_mutter              the compositor; skips (77) where it cannot start
#   start_keyboard TOOL       then `kbd COMMAND`, as on sway
#   mutter_session_stop       stops all of it
# Mutter 43 offers no data-control: a program reads the primary selection
# only while it has the keyboard focus, as it does under GNOME Shell.
# Sourced by a script that runs under `set -euo pipefail`.
# shellcheck source=sway_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/sway_session.sh"
MUTTER_PID=""

mutter_session_stop() {
  [[ -n "$MUTTER_PID" ]] && kill "$MUTTER_PID" 2>/dev/null || true
  MUTTER_PID=""
  sway_session_stop  # the keyboard and the bus
}

_mutter_skip() {
  [[ -n "$MUTTER_PID" ]] && kill "$MUTTER_PID" 2>/dev/null || true
  MUTTER_PID=""
  sway_skip "$@"
}

start_mutter() {
  for tool in mutter dbus-daemon gdbus; do
    command -v "$tool" >/dev/null || _mutter_skip "$tool is not installed"
  done
  export XDG_RUNTIME_DIR=$SWAY_WORK/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  dbus-daemon --session --fork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-pid \
    >"$SWAY_WORK/dbus.pid" || _mutter_skip "no private session bus"
  SWAY_DBUS_PID=$(cat "$SWAY_WORK/dbus.pid")
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
  unset DISPLAY SWAYSOCK
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY mutter --headless --wayland --no-x11 \
    --virtual-monitor 1280x800 --wayland-display velnor-test >"$SWAY_WORK/mutter.log" 2>&1 &
  MUTTER_PID=$!
  _sway_poll 15 test -S "$XDG_RUNTIME_DIR/velnor-test" || {
    tail -n 20 "$SWAY_WORK/mutter.log" >&2
    _mutter_skip "headless Mutter does not start here"
  }
  export WAYLAND_DISPLAY=velnor-test XDG_CURRENT_DESKTOP=GNOME
  _sway_poll 10 gdbus introspect --session -d org.gnome.Mutter.RemoteDesktop \
    -o /org/gnome/Mutter/RemoteDesktop || _mutter_skip "Mutter offers no remote-desktop keyboard"
}
