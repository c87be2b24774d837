#!/usr/bin/env bash
# Where the compositor lets no program claim keys, the program is never
# silently deaf: on headless sway, stderr and the tray tooltip (read from
# the StatusNotifierItem that swaybar hosts) give the exact bindsym lines;
# on a compositor it knows no route for, they say how to bind the command.
# On sway, keys its loaded config binds to our look-up work and are not
# advised.
#   sway_hot_keys_test.sh DIC_VELNOR WRITE_DICTIONARY
set -euo pipefail
RIG=$(dirname "$0")/sway_session.sh
if [[ ! -f "$RIG" ]]; then
  echo "SKIP: the headless sway rig (tests/e2e/sway_session.sh) is not here"
  exit 77
fi
source "$RIG"

WORK=$SWAY_WORK
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
mkdir -p "$HOME" "$WORK/my apps"
DIC_VELNOR="$WORK/my apps/dic_velnor"  # a space, quoted in the advice
cp "$1" "$DIC_VELNOR"
"$2" "$WORK/my apps"
trap 'sway_session_stop; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -s $WORK/app.log ]] && { echo "--- app.log" >&2; cat "$WORK/app.log" >&2; }
  exit 1
}
wait_for() {  # wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

start_sway

APP=""
run_program() {  # run_program ENV...: natively on sway, until its tray icon shows
  env "$@" QT_QPA_PLATFORM=wayland setsid "$DIC_VELNOR" >"$WORK/app.log" 2>&1 &
  APP=$!
  wait_for 30 tray_tooltip || fail "no tray icon with a tooltip"
}
stop_program() {
  kill -TERM -- "-$APP" 2>/dev/null || true
  wait_for 10 bash -c "! kill -0 $APP" || kill -KILL -- "-$APP" 2>/dev/null || true
}
# The ToolTip property of our StatusNotifierItem, as gdbus prints it.
tray_tooltip() {
  local item
  item=$(gdbus call --session --dest org.kde.StatusNotifierWatcher \
    --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems |
    grep -o "[^'\"]*StatusNotifierItem[^'\"]*" | head -1)
  [[ -n "$item" ]] || return 1
  local service=${item%%/*} path=/${item#*/}
  [[ "$item" == */* ]] || path=/StatusNotifierItem
  gdbus call --session --dest "$service" --object-path "$path" \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip
}

COMMAND="'$DIC_VELNOR' --lookup-selection"
# What gdbus prints of the same text inside the tooltip: \n for line breaks.
check() {  # check NAME TEXT...: each TEXT on stderr, and in the tooltip
  local name=$1 text
  shift
  wait_for 10 grep -q '^dic_velnor: ' "$WORK/app.log" || fail "$name: nothing on stderr"
  local tooltip
  tooltip=$(tray_tooltip)
  for text in "$@"; do
    grep -qF -- "$text" "$WORK/app.log" || fail "$name: '$text' is not on stderr"
    [[ "$tooltip" == *"$text"* ]] || fail "$name: '$text' is not in the tooltip: $tooltip"
  done
}

# sway: its own bindsym lines, with the program's path quoted, for the file
# this sway reads (given with -c).
run_program XDG_CURRENT_DESKTOP=sway
check sway "Ctrl+F12 and Ctrl+Q are not bound: sway binds keys only from its config" \
  "Add these lines to $WORK/sway.conf, then run 'swaymsg reload'" \
  "bindsym Ctrl+F12 exec $COMMAND" "bindsym Ctrl+q exec $COMMAND"
grep '^bindsym ' "$WORK/app.log" >"$WORK/advised" || fail "no bindsym lines on stderr"
stop_program

# A sway that does not answer, and a user with no config of their own: first
# a copy of the system's.
run_program XDG_CURRENT_DESKTOP=sway SWAYSOCK="$WORK/gone.sock"
check "sway, no config" "Ctrl+F12 and Ctrl+Q are not bound: sway binds keys only from its config" \
  "mkdir -p $XDG_CONFIG_HOME/sway && cp /etc/sway/config $XDG_CONFIG_HOME/sway/config" \
  "bindsym Ctrl+q exec $COMMAND"
stop_program

# The advised lines in the config sway runs (the session's own, given with
# -c), then 'swaymsg reload'.  The program reads sway's config over its IPC
# when it registers its keys, at start: so it is started again each time.
cp "$WORK/sway.conf" "$WORK/sway.conf.orig"
reload_with() {  # reload_with LINES: sway's config plus LINES, reloaded
  { cat "$WORK/sway.conf.orig"; printf '%s\n' "$1"; } >"$WORK/sway.conf"
  sway_ipc reload >/dev/null || fail "swaymsg reload failed"
}
# One key bound: only the other is advised.
reload_with "$(grep F12 "$WORK/advised")"
run_program XDG_CURRENT_DESKTOP=sway
check "sway, Ctrl+F12 bound" "Ctrl+Q is not bound: sway binds keys only from its config"
grep -q 'Ctrl+F12' "$WORK/app.log" && fail "Ctrl+F12, bound in sway's config, is still advised"
stop_program
# Both bound, in other spellings and in a file the config includes (named
# relative to it): both work, and nothing says otherwise.
mkdir -p "$WORK/sway.d"
cat >"$WORK/sway.d/keys.conf" <<EOF
bindsym --release \$ctl+F12 exec "$DIC_VELNOR" --lookup-selection
bindsym --locked Ctrl+Q exec $COMMAND
EOF
reload_with "set \$ctl Control
include sway.d/*.conf"
run_program XDG_CURRENT_DESKTOP=sway
sleep 2  # the notice, if any, comes with the keys' registration at start
tooltip=$(tray_tooltip)
[[ "$tooltip" != *"not bound"* ]] || fail "keys bound in sway's config, yet: $tooltip"
grep -q 'not bound' "$WORK/app.log" && fail "keys bound in sway's config, yet stderr says not bound"
stop_program
# The lines removed again: the keys are advised again.
reload_with ""
run_program XDG_CURRENT_DESKTOP=sway
check "sway, unbound again" "Ctrl+F12 and Ctrl+Q are not bound" \
  "Add these lines to $WORK/sway.conf, then run 'swaymsg reload'"
stop_program

# A compositor we know no route for.
run_program -u SWAYSOCK XDG_CURRENT_DESKTOP=Unknown
check other "Ctrl+F12 and Ctrl+Q are not bound: this desktop gives programs no way to claim keys" \
  "$COMMAND"
stop_program
echo PASS
