#!/usr/bin/env bash
# The hot keys on KDE Plasma under Wayland: a headless KWin with a private
# session bus, the program running natively.  Real key presses go through
# KWin's input path (our fake-input tool, which a desktop file allows) and
# must reach the program through kglobalaccel; a key another component holds
# is reported and the other key still works; one saved with no key is not
# taken back from the user's settings.
#   kwin_hot_key_test.sh DIC_VELNOR WRITE_DICTIONARY KWIN_FAKE_KEYS
set -euo pipefail

DIC_VELNOR_BUILT=$1
WRITE_DICTIONARY=$2
FAKE_KEYS_BUILT=$3
KWIN=$(command -v kwin_wayland || true)
if [[ -z "$KWIN" ]] || ! command -v kbuildsycoca5 >/dev/null || ! command -v dbus-daemon >/dev/null; then
  echo "SKIP: kwin_wayland, kbuildsycoca5 or dbus-daemon missing (tools/install-deps.sh --kde)"
  exit 77
fi

WORK=$(mktemp -d)
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/config
export XDG_DATA_HOME=$WORK/data XDG_CACHE_HOME=$WORK/cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$WORK/app"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM
cp "$DIC_VELNOR_BUILT" "$WORK/app/dic_velnor"
"$WRITE_DICTIONARY" "$WORK/app"
cp "$FAKE_KEYS_BUILT" "$WORK/app/kwin_fake_keys"
FAKE_KEYS=$WORK/app/kwin_fake_keys
# The installed KWin carries a file capability that stops it from starting
# in a container; a plain copy does not.
cp "$KWIN" "$WORK/kwin_wayland"

PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in "${PIDS[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  [[ -f $WORK/dbus.pid ]] && kill "$(cat "$WORK/dbus.pid")" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in kwin app1 app2 app3; do
    [[ -s $WORK/$log.log ]] && { echo "--- $log.log" >&2; tail -20 "$WORK/$log.log" >&2; }
  done
  exit 1
}

wait_for() {  # wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

dbus-daemon --session --fork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-pid >"$WORK/dbus.pid"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus

# The tool KWin lets type: named by a desktop file, known through sycoca.
cat >"$XDG_DATA_HOME/applications/velnor-test-fake-keys.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=velnor test keys
Exec=$FAKE_KEYS
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
ENTRY
kbuildsycoca5 --noincremental >"$WORK/sycoca.log" 2>&1

KWIN_COMPOSE=Q setsid "$WORK/kwin_wayland" --virtual --width 1024 --height 768 \
  --socket wayland-velnor --no-lockscreen >"$WORK/kwin.log" 2>&1 &
PIDS+=($!)
export WAYLAND_DISPLAY=wayland-velnor

bus() {  # bus METHOD ARGS...: a call to kglobalaccel
  gdbus call --session --dest org.kde.kglobalaccel --object-path /kglobalaccel \
    --method "org.kde.KGlobalAccel.$1" "${@:2}"
}
kglobalaccel_up() { bus allMainComponents >/dev/null 2>&1; }
wait_for 30 kglobalaccel_up || fail "KWin did not start kglobalaccel"

APP_LOG=
start_program() {  # start_program LOG: natively on KWin's Wayland
  APP_LOG=$WORK/$1.log
  XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=wayland VELNOR_TIMING=1 \
    setsid "$WORK/app/dic_velnor" >"$APP_LOG" 2>&1 &
  PIDS+=($!)
  # The hot keys are set up a moment after the window shows.
  wait_for 30 registered || fail "the program registered nothing with kglobalaccel"
}
holds_ctrl_q() {
  bus shortcut "['velnor Dictionary', 'lookup-selection-ctrl+q', '', '']" 2>/dev/null |
    grep -q 67108945
}
# Both of our actions are known to kglobalaccel (after an earlier run's were
# removed), Ctrl+Q's being the later.
registered() {
  local path
  path=$(bus getComponent "velnor Dictionary" 2>/dev/null | grep -o "/component/[^']*") || return 1
  gdbus call --session --dest org.kde.kglobalaccel --object-path "$path" \
    --method org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null |
    grep -q "lookup-selection-ctrl+q"
}
stop_program() {
  kill -TERM -- "-${PIDS[-1]}"
  wait_for 10 bash -c "! kill -0 ${PIDS[-1]} 2>/dev/null" || fail "the program did not stop"
}
presses() { grep -c 'hotkey-to-drawn' "$APP_LOG" || true; }
pressed_at_least() { (($(presses) >= $1)); }
press() {  # press CHORD EXPECTED_PRESSES
  "$FAKE_KEYS" "$1" || fail "KWin refused our fake-input tool"
  wait_for 10 pressed_at_least "$2" || fail "the press $1 did not reach the program"
}

# evdev codes: 29 left Ctrl, 16 Q, 88 F12.
CTRL_Q=29+16
CTRL_F12=29+88

# 1. Both keys free: each press through KWin reaches the program.
start_program app1
wait_for 10 holds_ctrl_q || fail "Ctrl+Q was not given to the program"
grep -q 'dic_velnor:' "$APP_LOG" && fail "a notice with both keys free: $(grep 'dic_velnor:' "$APP_LOG")"
press $CTRL_Q 1
press $CTRL_F12 2
press $CTRL_Q 3
# kglobalaccel writes its file a moment after a change.
saved() { grep -q '^\[velnor Dictionary\]' "$XDG_CONFIG_HOME/kglobalshortcutsrc"; }
wait_for 10 saved || fail "no component of ours in kglobalshortcutsrc"
stop_program
for action in lookup-selection-ctrl+q lookup-selection-ctrl+f12; do
  bus unregister "velnor Dictionary" "$action" >/dev/null
done

# 2. Another component holds Ctrl+Q: the program says so, Ctrl+F12 works,
#    and Ctrl+Q stays the other's.
bus doRegister "['other-app', 'quit', 'Other', 'Quit']" >/dev/null
bus setShortcut "['other-app', 'quit', 'Other', 'Quit']" "[67108945]" 2 | grep -q 67108945 ||
  fail "the other component did not get Ctrl+Q"
start_program app2
in_use_notice() { grep -q 'dic_velnor: Ctrl+Q is in use by another program; Ctrl+F12 still works' "$APP_LOG"; }
wait_for 10 in_use_notice ||
  fail "no in-use notice for Ctrl+Q: $(cat "$APP_LOG")"
press $CTRL_F12 1
"$FAKE_KEYS" $CTRL_Q
sleep 0.5
[[ $(presses) -eq 1 ]] || fail "Ctrl+Q, held by another component, reached the program"
stop_program

# 3. The other component is gone, but our action was saved with no key: the
#    key is not taken back from the user's settings, and the notice says
#    where to set it rather than blaming another program.
bus unregister other-app quit >/dev/null
start_program app3
cleared_notice() {
  grep -q 'dic_velnor: Ctrl+Q is not bound: set to none in System Settings, Shortcuts, velnor Dictionary' "$APP_LOG"
}
wait_for 10 cleared_notice || fail "no notice of Ctrl+Q set to none: $(cat "$APP_LOG")"
press $CTRL_F12 1
echo PASS
