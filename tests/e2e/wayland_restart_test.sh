#!/usr/bin/env bash
# The program on a headless sway loses its Wayland connection for real: a
# relay between it and sway (wayland_relay.py) cuts, as a compositor would,
# first Qt's connection, then the program's own second one.  Each time it
# says so on stderr and starts again: the old process ends, one new instance
# runs, in the tray, and a later start hands its word to it.  A fourth loss
# within the minute leaves it down, with a message saying so.  Skipped
# (status 77) where sway cannot start.
# With a data-control owner (data_control_owner.c), the real thing too: a
# clipboard of 10,000 types, which makes sway cut the program off while its
# window has the focus; once that owner is gone the program is back, one
# instance in the tray that a later start reaches.
#   wayland_restart_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY [DATA_CONTROL_OWNER]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
export SWAY_WORK=$WORK/sway
mkdir -p "$SWAY_WORK"
# shellcheck source=sway_session.sh
source "$HERE/sway_session.sh"
# shellcheck source=wayland_helpers.sh
source "$HERE/wayland_helpers.sh"

APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$1" "$APP_DIR/dic_velnor"
"$2" "$APP_DIR"
DIC_VELNOR=$APP_DIR/dic_velnor
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
APP_ID="velnor Dictionary"

instances() { pgrep -fx "$DIC_VELNOR( .*)?" | tr '\n' ' ' || true; }
# The copies started again are no children of ours: ended as well.
trap 'for pid in $(instances); do kill -9 "$pid" 2>/dev/null || true; done; cleanup' EXIT

focused() { windows | grep -qx "\*$APP_ID"; }
tray_items() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems | grep -c 'string "' || true
}
one_tray_item() { [[ "$(tray_items)" == 1 ]]; }
no_tray_item() { [[ "$(tray_items)" == 0 ]]; }
one_instance() { [[ "$(instances)" =~ ^[0-9]+\ $ ]]; }
no_instance() { [[ -z "$(instances)" ]]; }
logged() { grep -qF -- "$1" "$WORK/app.log"; }
relay_logged() { grep -qx -- "$1" "$WORK/relay.log"; }
# Ended, even while nobody has reaped it yet (the copies started again are
# the children of a process that has ended).
gone() { [[ ! -e /proc/$1 || "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" == Z ]]; }

start_sway
unset QT_QPA_PLATFORM DISPLAY
python3 "$HERE/wayland_relay.py" "$XDG_RUNTIME_DIR/wayland-relay" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" \
  "$WORK/relay.ctl" "$WORK/relay.log" 2>>"$WORK/relay.err" &
PIDS+=($!)
_sway_poll 10 relay_logged listening || abort "the relay did not start: $(cat "$WORK/relay.err")"

(cd "$APP_DIR" && WAYLAND_DISPLAY=wayland-relay exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
pid=$!
_sway_poll 15 focused || abort "the first start shows no focused window"
_sway_poll 10 one_tray_item || abort "tray items in swaybar: $(tray_items), not 1"

# lose N WHICH WHAT: cuts connection WHICH (0 Qt's, 1 ours) of the running
# instance, the Nth loss; WHAT is how the program names it.
lose() {
  local n=$1 which=$2 what=$3
  _sway_poll 10 relay_logged "accepted $pid $which" || abort "loss $n: $pid made no connection $which"
  echo "cut $pid $which" >"$WORK/relay.ctl"
  _sway_poll 10 gone "$pid" || abort "loss $n: the program still runs after its connection was cut"
  logged "dic_velnor: $what; starting again (restart $n of at most 3 in 60 s)" ||
    abort "loss $n: no message that it starts again"
  _sway_poll 15 one_instance || abort "loss $n: instances after the restart: '$(instances)'"
  local old=$pid
  pid=$(instances)
  pid=${pid% }
  [[ "$pid" != "$old" ]] || abort "loss $n: the same process still runs"
  _sway_poll 10 one_tray_item || fail "loss $n: tray items after the restart: $(tray_items)"
  _sway_poll 10 relay_logged "accepted $pid 1" || fail "loss $n: the new copy made no second connection"
  ! shown || fail "loss $n: the new copy showed its window unasked"
  (cd "$APP_DIR" && timeout 20 "$DIC_VELNOR" abbot) >>"$WORK/later.log" 2>&1 ||
    fail "loss $n: a later start was not taken (status $?): $(tail -n 3 "$WORK/later.log")"
  [[ "$(instances)" == "$pid " ]] || fail "loss $n: instances after a later start: $(instances)"
  _sway_poll 10 focused || fail "loss $n: the later start did not bring the window with the focus"
}

lose 1 0 "Qt's Wayland connection was lost"
lose 2 1 "our own Wayland connection broke"
lose 3 0 "Qt's Wayland connection was lost"

# The fourth within the minute: it stays down and says so.
_sway_poll 10 relay_logged "accepted $pid 0" || abort "the last copy made no connection"
echo "cut $pid 0" >"$WORK/relay.ctl"
_sway_poll 10 gone "$pid" || abort "the last copy still runs after its connection was cut"
_sway_poll 5 logged "not starting again: it was started again 3 times in the last 60 s" ||
  fail "no message that it stays down: $(tail -n 3 "$WORK/app.log")"
sleep 2
no_instance || fail "a copy runs after the fourth loss: $(instances)"
_sway_poll 10 no_tray_item || fail "tray items after the fourth loss: $(tray_items)"

if [[ -z "${3:-}" ]]; then
  echo "SKIP (10,000 types): no data-control owner was built" >&2
else
  # A fresh start, straight on sway: its restarts are counted anew.  sway
  # may cut off the owner too, with the list it hands back to the owner's
  # own device: then everything is started again, at most three times.
  owner_ready=""
  for attempt in 1 2 3; do
    (cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
    _sway_poll 15 focused || abort "10,000 types: the start shows no focused window"
    _sway_poll 10 one_tray_item || abort "10,000 types: tray items before: $(tray_items)"
    restarts_before=$(grep -c 'starting again' "$WORK/app.log" || true)
    "$3" clipboard types >"$WORK/owner.log" 2>&1 &
    owner=$!
    PIDS+=("$owner")
    if _sway_poll 10 grep -qx ready "$WORK/owner.log"; then owner_ready=1; break; fi
    echo "note: attempt $attempt: the owner of 10,000 types was cut off: $(tail -n 1 "$WORK/owner.log")" >&2
    kill "$owner" 2>/dev/null || true
    for stale in $(instances); do kill -9 "$stale" 2>/dev/null || true; done
    _sway_poll 10 no_instance || abort "10,000 types: a copy outlives kill -9: $(instances)"
    _sway_poll 10 no_tray_item || abort "10,000 types: tray items left: $(tray_items)"
  done
  [[ -n "$owner_ready" ]] || abort "the owner of 10,000 types did not start in 3 attempts"
  sleep 3
  echo "note: 10,000 types: $(($(grep -c 'starting again' "$WORK/app.log" || true) - restarts_before))" \
    "restart(s) while the owner held the clipboard" >&2
  kill "$owner"
  _sway_poll 15 one_instance || fail "10,000 types: instances after the owner: '$(instances)'"
  _sway_poll 10 one_tray_item || fail "10,000 types: tray items after the owner: $(tray_items)"
  (cd "$APP_DIR" && timeout 20 "$DIC_VELNOR" abbot) >>"$WORK/later.log" 2>&1 ||
    fail "10,000 types: a later start was not taken (status $?)"
  _sway_poll 10 focused || fail "10,000 types: the later start did not bring the window with the focus"
fi

((failures == 0)) || exit 1
echo "PASS"
