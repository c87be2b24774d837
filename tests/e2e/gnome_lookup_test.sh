#!/usr/bin/env bash
# The whole program on a headless GNOME compositor (Mutter, no data-control):
# at first start it adds GNOME's two custom keybindings, and running the
# command they hold, as GNOME does on the key, looks up the word selected in
# a native Qt field: the window comes forward with the focus and reads the
# primary selection as the focused program.  A later start adds no
# keybinding again.  The word box is read as a user would (Ctrl+A, Ctrl+C
# in it).  The program's folder has '%' in its name, which GNOME would take
# for a field code.  Skipped (status 77) where Mutter cannot start.
#   gnome_lookup_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY QT_TEXT_FIELD VELNOR_DICT
# APP_DEBUG=NAME=VALUE puts that into the program's environment (WAYLAND_DEBUG=1).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
export SWAY_WORK=$WORK/session
mkdir -p "$SWAY_WORK"
# shellcheck source=mutter_session.sh
source "$HERE/mutter_session.sh"
# shellcheck source=wayland_helpers.sh
SESSION_STOP=mutter_session_stop
source "$HERE/wayland_helpers.sh"
QT_FIELD=$3
for tool in wl-copy wl-paste python3 gsettings; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
SCHEMA=org.gnome.settings-daemon.plugins.media-keys
grep -qx "$SCHEMA" <<<"$(gsettings list-schemas)" || { echo "SKIP: no $SCHEMA schema" >&2; exit 77; }
words_dictionary "$1" "$2" "$4"
APP_DIR="$WORK/100% a%b app"
mv "$WORK/app" "$APP_DIR"
DIC_VELNOR=$APP_DIR/dic_velnor
# The user's own settings, in a file of the test's.
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data VELNOR_TIMING=1 GSETTINGS_BACKEND=keyfile

start_mutter
start_keyboard "$HERE/mutter_keyboard.py"
unset QT_QPA_PLATFORM

unquote() {  # a GVariant string as gsettings prints it, as text
  /usr/bin/python3 -c 'import sys; from gi.repository import GLib
print(GLib.Variant.parse(None, sys.stdin.read(), None, None).get_string())'
}
# The custom keybindings: "BINDING<TAB>COMMAND" a line.
keybindings() {
  local path
  for path in $(gsettings get "$SCHEMA" custom-keybindings | tr -d "[],'" | sed 's/^@as //'); do
    local entry=$SCHEMA.custom-keybinding:$path
    printf '%s\t%s\n' "$(gsettings get "$entry" binding | unquote)" \
      "$(gsettings get "$entry" command | unquote)"
  done
}
start_app() {
  (cd "$APP_DIR" && exec env ${APP_DEBUG:-} "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
  APP_PID=$!
  PIDS+=("$APP_PID")
}

# A user's own keybinding, there before ours.
MINE=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/
gsettings set "$SCHEMA.custom-keybinding:$MINE" binding '<Super>t'
gsettings set "$SCHEMA.custom-keybinding:$MINE" command 'foot'
gsettings set "$SCHEMA" custom-keybindings "['$MINE']"

start_app
_sway_poll 10 sh -c "[ \$(gsettings get $SCHEMA custom-keybindings | tr ',' '\n' | wc -l) -eq 3 ]" ||
  abort "no keybindings were added: $(gsettings get $SCHEMA custom-keybindings)"
keybindings >"$WORK/bindings"
grep -qxF "<Super>t	foot" "$WORK/bindings" || fail "the user's keybinding is gone: $(cat "$WORK/bindings")"
for binding in '<Control>F12' '<Control>q'; do
  grep -q "^$binding	.*--lookup-selection" "$WORK/bindings" ||
    fail "no keybinding $binding runs --lookup-selection: $(cat "$WORK/bindings")"
done
COMMAND=$(grep '^<Control>q	' "$WORK/bindings" | cut -f2)
# What gnome-settings-daemon does on the key: the command made into a GLib
# application (as an Exec line: split as a shell does, '%' codes expanded)
# and launched.
gnome_runs() {
  /usr/bin/python3 -c 'import sys; from gi.repository import Gio
Gio.AppInfo.create_from_commandline(sys.argv[1], None, Gio.AppInfoCreateFlags.NONE).launch([], None)' "$1"
}
kbd key Escape

launch() {
  "$@" >>"$WORK/programs.log" 2>&1 &
  OPENED=$!
  PIDS+=("$OPENED")
  sleep 1  # Mutter gives a new window the focus; there is no asking which has it
}
# The word box's text, selected in it (Ctrl+A) and read from the primary
# selection.  Not through the clipboard: with no data-control, wl-copy takes
# the focus for a moment, and our window hides when it loses it.
selected_word_box() {
  kbd chord ctrl+a
  _sway_poll 2 sh -c '[ -n "$(wl-paste --primary -n 2>/dev/null)" ]' || true
  wl-paste --primary -n 2>/dev/null || true
}

echo "== GNOME's keybinding, the word read with our window's focus"
# lookup_case NAME WORD: the word selected in a Qt field, the key's command run.
lookup_case() {
  local name=$1 word=$2 before got
  launch "$QT_FIELD" keys "$word"
  if ! select_in_qt "$word"; then
    fail "$name: the word could not be selected"
    close_it "$OPENED"
    return 0
  fi
  before=$(lookups)
  gnome_runs "$COMMAND" 2>>"$WORK/bound.log" || fail "$name: the keybinding's command failed"
  if _sway_poll 10 sh -c "[ \$(grep -c hotkey-to-drawn '$WORK/app.log') -gt $before ]"; then
    [[ "$(last_route)" == focus-read ]] ||
      fail "$name: looked up via $(last_route), not the primary selection read with our focus"
    # Mutter says not which window has the keyboard: with the field gone,
    # only our word box can answer the keys.
    close_it "$OPENED"
    got=$(selected_word_box)
    if [[ "$got" == "$word" ]]; then
      echo "ok: $name ($(last_route) '$got')"
    else
      fail "$name: the word box holds '$got', not '$word'"
    fi
    kbd key Escape
  else
    fail "$name: the keybinding's command looked nothing up"
  fi
  close_it "$OPENED"
}
lookup_case "a native Qt field" house
lookup_case "two words kept whole" "ice cream"

echo "== a later start adds nothing"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
start_app
bus_name_held() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner example.velnor.Dictionary | grep -q true
}
_sway_poll 10 bus_name_held || fail "the next start did not take the session bus name"
sleep 1.5  # the hot keys follow the window's first exposure, within a second
[[ "$(keybindings)" == "$(cat "$WORK/bindings")" ]] ||
  fail "the keybindings changed at the next start: $(keybindings)"

if ((failures)); then
  echo "gnome lookup: $failures failure(s); the program said:" >&2
  tail -n 20 "$WORK/app.log" >&2
  exit 1
fi
echo "gnome lookup: all passed"
