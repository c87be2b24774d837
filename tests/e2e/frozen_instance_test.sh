#!/usr/bin/env bash
# A later start that a frozen instance does not answer ends with status 1
# and its one line on stderr, and says the same in a desktop notification,
# which a real notification server (dunst) on the session bus takes; with
# no notification server it ends the same way with nothing more said.
# Skipped (status 77) without dunst or dbus-daemon.
#   frozen_instance_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY
source "$(dirname "$0")/desktop.sh"
for tool in dunst dunstctl dbus-daemon dbus-monitor; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

# A private session bus that starts no services: only what this test runs
# answers on it.
cat >"$WORK/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$WORK/bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$WORK/bus.conf" --fork --print-pid >"$WORK/bus.pid" 2>"$WORK/bus.log" ||
  fail "dbus-daemon did not start: $(cat "$WORK/bus.log")"
STARTED_PIDS+=("$(cat "$WORK/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/bus

start_desktop --no-tray
notifications_served() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q 'boolean true'
}
mkdir -p "$WORK/config/dunst"
: >"$WORK/config/dunst/dunstrc"
start_helper dunst notifications_served dunst -config "$WORK/config/dunst/dunstrc"
DUNST_PID=${STARTED_PIDS[-1]}
# Every Notify call on the bus, whoever answers it.
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  >"$WORK/notify.log" 2>&1 &
STARTED_PIDS+=($!)
wait_for 10 grep -q NameAcquired "$WORK/notify.log" || fail "dbus-monitor did not start: $(cat "$WORK/notify.log")"

start_program
wait_for_main_window
kill -STOP "$APP_PID"

# later_start NAME: a start that must end with status 1 and one line.
later_start() {
  local status=0
  (cd "$APP_DIR" && timeout 20 "$DIC_VELNOR" hello) 2>"$WORK/$1.err" || status=$?
  [[ $status == 1 ]] || fail "$1: the later start ended with status $status: $(cat "$WORK/$1.err")"
  [[ "$(cat "$WORK/$1.err")" == "dic_velnor: another program holds this session's instance registration but does not answer" ]] ||
    fail "$1: the later start said: $(cat "$WORK/$1.err")"
}
displayed() { echo $(($(dunstctl count displayed) + $(dunstctl count history))); }

before=$(displayed)
later_start served
wait_for 5 grep -q 'does not answer' "$WORK/notify.log" ||
  fail "no Notify call with the reason: $(cat "$WORK/notify.log")"
grep -q 'string "velnor Dictionary did not start"' "$WORK/notify.log" ||
  fail "the notification's summary: $(cat "$WORK/notify.log")"
wait_for 5 test "$(displayed)" -gt "$before" || fail "dunst shows no new notification"

# No notification server: the same status and line, and no other word.
kill "$DUNST_PID"
wait_for 10 sh -c "! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q 'boolean true'" ||
  fail "dunst still holds the notification name"
later_start unserved
kill -CONT "$APP_PID"
echo PASS
