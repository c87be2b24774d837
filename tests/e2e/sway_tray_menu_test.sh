#!/usr/bin/env bash
# The tray item on a headless sway, whose bar draws no menu of its own: the
# item's Id and Title are the product's name, and its ContextMenu call (the
# bar's right click) opens the tray menu over the hidden window, whose Exit
# ends the program.
# Skipped (status 77) where sway cannot start.
#   sway_tray_menu_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY VIRTUAL_KEYBOARD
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

start_sway
start_keyboard "$3"
unset QT_QPA_PLATFORM

(cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
APP_PID=$!
PIDS+=("$APP_PID")
wait_for_app_focus "$APP_ID" || abort "the program's window did not come up with the focus"
# The tray is mostly used with the window hidden.
kbd key Escape
_sway_poll 5 eval '! shown' || abort "Escape did not hide the window"

# Our item, as SERVICE PATH, from the bar's watcher.
tray_item() {
  local item
  item=$(gdbus call --session --dest org.kde.StatusNotifierWatcher \
    --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems |
    grep -o "[^'\"]*StatusNotifierItem[^'\"]*" | head -1)
  [[ -n "$item" ]] || return 1
  local service=${item%%/*} path=/${item#*/}
  [[ "$item" == */* ]] || path=/StatusNotifierItem
  echo "$service $path"
}
_sway_poll 10 tray_item || abort "no tray item was registered"
read -r SERVICE ITEM_PATH <<<"$(tray_item)"
item_property() {
  dbus-send --session --print-reply --dest="$SERVICE" "$ITEM_PATH" \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem "string:$1" |
    sed -n 's/^ *variant *string "\(.*\)"$/\1/p'
}
for property in Id Title; do
  said=$(item_property "$property")
  [[ "$said" == "$APP_ID" ]] || fail "the item's $property is '$said'"
done

dbus-send --session --print-reply --dest="$SERVICE" "$ITEM_PATH" \
  org.kde.StatusNotifierItem.ContextMenu int32:10 int32:10 >/dev/null ||
  abort "the item did not answer ContextMenu"
# The open menu takes the keys: x is Exit's.
exited() { ! kill -0 "$APP_PID" 2>/dev/null; }
for _ in 1 2 3 4 5; do
  sleep 0.5
  kbd key x
  _sway_poll 2 exited && break
done
exited || fail "Exit from the menu ContextMenu opened did not end the program"
grep -i "popup" "$WORK/app.log" && fail "Qt could not open the menu"

((failures == 0)) || exit 1
echo "PASS"
