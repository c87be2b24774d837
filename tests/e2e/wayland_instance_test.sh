#!/usr/bin/env bash
# The program natively on a headless sway, driven like a user: its window
# carries the desktop file's ID as app_id and has one tray icon in swaybar; a
# second start ends with status 0 and brings the hidden window back with the
# focus; `dic_velnor WORD` shows WORD's meaning; an instance killed with
# SIGKILL leaves the way free for the next start; an activation token handed
# over gives the window the focus where mapping it does not; without a
# session bus, a crowd on the instance socket keeps no later start out, and
# a link standing as its lock file is named.
# Skipped (status 77) where sway cannot start.
#   wayland_instance_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY [ACTIVATION_TOKEN_TOOL]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
export SWAY_WORK=$WORK/sway
mkdir -p "$SWAY_WORK"
# shellcheck source=sway_session.sh
source "$HERE/sway_session.sh"

APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$1" "$APP_DIR/dic_velnor"
"$2" "$APP_DIR"
DIC_VELNOR=$APP_DIR/dic_velnor
TOKEN_TOOL=${3:-}
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
APP_ID="velnor Dictionary"
PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  sway_session_stop
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- windows: $(windows)" >&2
  local log
  for log in "$WORK/app.log" "$SWAY_WORK/sway.log"; do
    [[ -s "$log" ]] && { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}

wait_for() {
  local tries=$(($1 * 20))
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# The app_ids of the mapped windows, one a line, with the focused one marked.
windows() {
  sway_ipc -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("pid"):
        print(("*" if n.get("focused") else "") + (n.get("app_id") or ""))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
shown() { windows | grep -qx "\*\?$APP_ID"; }
hidden() { ! shown; }
focused() { windows | grep -qx "\*$APP_ID"; }
# The window's content on screen, as x,y wxh for grim.
window_geometry() {
  sway_ipc -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == sys.argv[1]:
        r, w = n["rect"], n["window_rect"]
        print("%d,%d %dx%d" % (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]))
        return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
walk(json.load(sys.stdin))' "$APP_ID"
}
# A digest of the translation area's pixels (the word box's cursor blinks).
meaning_digest() {
  grim -g "$(window_geometry)" "$WORK/shot.png" &&
    convert "$WORK/shot.png" -crop 261x77+156+4 +repage ppm:- | md5sum | cut -d' ' -f1
}
tray_items() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems | grep -c 'string "' || true
}
one_tray_item() { [[ "$(tray_items)" == 1 ]]; }
instances() { pgrep -fx "$DIC_VELNOR( .*)?" | tr '\n' ' ' || true; }

start_program() {
  (cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
  APP_PID=$!
  PIDS+=("$APP_PID")
}
# later WHAT ARGS...: a later start, which must hand over and end with 0.
later() {
  local what=$1
  shift
  (cd "$APP_DIR" && timeout 20 "$DIC_VELNOR" "$@") >>"$WORK/later.log" 2>&1 ||
    fail "$what: the later start ended with status $?"
  [[ "$(instances)" == "$APP_PID " ]] || fail "$what: instances running: $(instances)"
}
# Another program takes the focus: the window hides, as on focus loss.
turn_away() {
  foot >>"$WORK/foot.log" 2>&1 &
  PIDS+=($!)
  wait_for 10 hidden || fail "the window stayed when foot took the focus"
}

start_sway
unset QT_QPA_PLATFORM DISPLAY
command -v grim >/dev/null || sway_skip "grim is not installed"
command -v foot >/dev/null || sway_skip "foot is not installed"

start_program
wait_for 15 focused || fail "the first start shows no focused window with app_id '$APP_ID'"
wait_for 10 one_tray_item || fail "tray items in swaybar: $(tray_items), not 1"
help_digest=$(meaning_digest)

# A bare second start brings the hidden window back with the focus.
turn_away
later "a bare start"
wait_for 5 focused || fail "a bare start did not bring the window back with the focus"
one_tray_item || fail "after a second start, tray items: $(tray_items)"

# Words handed over are looked up and drawn; the same word draws the same.
digests=()
for word in abbot abbey abbot; do
  turn_away
  later "dic_velnor $word" "$word"
  wait_for 5 focused || fail "dic_velnor $word: the window has no focus"
  sleep 0.3  # drawn after it is mapped
  digests+=("$(meaning_digest)")
done
[[ "${digests[0]}" == "${digests[2]}" ]] || fail "abbot drew differently twice"
[[ "${digests[0]}" != "${digests[1]}" ]] || fail "abbot and abbey drew the same"
[[ "${digests[0]}" != "$help_digest" ]] || fail "abbot drew the help text"

# Killed with no chance to tidy up: the next start runs, and is the only one.
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
start_program
wait_for 15 focused || fail "after SIGKILL, the next start shows no focused window"
later "a start after the killed one"
wait_for 10 one_tray_item || fail "after SIGKILL, tray items: $(tray_items)"

# With no session bus the instance listens on a socket in the runtime
# folder: a crowd of clients that write nothing, or write slowly, keeps no
# later start out.
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
bus=$DBUS_SESSION_BUS_ADDRESS
export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-bus
start_program
wait_for 15 focused || fail "without a session bus, the first start shows no focused window"
socket=$XDG_RUNTIME_DIR/velnor-dictionary/instance.sock
wait_for 10 test -S "$socket" || fail "without a session bus, no instance socket"
turn_away
"$HERE/socket_flood.py" "$socket" 20 40 8 >"$WORK/flood.out" 2>&1 &
flood=$!
PIDS+=("$flood")
sleep 1
later "a start in a crowd"
wait_for 5 focused || fail "a start in a crowd did not bring the window back with the focus"
later "dic_velnor abbot in a crowd" abbot
kill "$flood"
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
# A link standing as the lock file is named, and the start ends.
lock=$XDG_RUNTIME_DIR/velnor-dictionary/instance.lock
ln -sf "$WORK/elsewhere" "$lock"
status=0
(cd "$APP_DIR" && timeout 20 "$DIC_VELNOR") 2>"$WORK/lock.err" || status=$?
[[ $status == 1 ]] && grep -qxF "dic_velnor: $lock is a symbolic link; remove it" "$WORK/lock.err" ||
  fail "a start with a link as its lock file: status $status: $(cat "$WORK/lock.err")"
rm "$lock"
export DBUS_SESSION_BUS_ADDRESS=$bus
start_program
wait_for 15 focused || fail "back on the session bus, the first start shows no focused window"

# With windows of ours not focused when they are mapped, only the token a
# launcher got for the later start brings the focus.
if [[ -z "$TOKEN_TOOL" ]]; then
  echo "SKIP (token case): no activation-token tool was built (needs libwayland-dev)" >&2
elif ! sway_ipc "no_focus [app_id=\"$APP_ID\"]" >/dev/null ||
  ! sway_ipc focus_on_window_activation focus >/dev/null; then
  echo "SKIP (token case): this sway takes no no_focus or focus_on_window_activation at run time" >&2
else
  turn_away
  later "a start without a token"
  wait_for 5 shown || fail "a start without a token did not show the window"
  sleep 1
  ! focused || fail "no_focus did not hold: the token case would prove nothing"
  token=$("$TOKEN_TOOL" "$APP_ID") || fail "the compositor gave no activation token"
  [[ -n "$token" ]] || fail "an empty activation token"
  XDG_ACTIVATION_TOKEN=$token later "a start with a token"
  wait_for 5 focused || fail "a start with a token did not give the window the focus"
fi

echo "PASS"
