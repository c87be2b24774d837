#!/usr/bin/env bash
# The hot keys over real programs, driven like a user: a word selected in a
# Qt program, a GTK program (zenity), a Tk entry that keeps its selection to
# itself and xterm is looked up with Ctrl+Q and Ctrl+F12; the clipboard is
# given back; nothing selected looks the earlier word up again or shows the
# help; both keys work under Latin+Persian layouts; a held key captures once
# and leaves no key down; a combination another client holds is reported.
#   capture_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY QT_TEXT_FIELD
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/capture_helpers.sh"
QT_TEXT_FIELD=$3
HERE=$(cd "$(dirname "$0")" && pwd)
export VELNOR_TIMING=1

start_desktop
start_program
wait_for_main_window
wait_for 10 tray_icon || fail "no tray icon"
HELP_INK=$(ink_in_translation_area "$MAIN")
grep -q 'in use' "$WORK/app.log" && fail "a hot key was reported in use: $(cat "$WORK/app.log")"
hide_window

# A Qt program, the word selected with the keyboard: Qt offers it as PRIMARY.
start_owner qt-field-keys "$QT_TEXT_FIELD" keys "  abbot "
xdotool key Home shift+End
press ctrl+q
[[ $(last_route) == primary ]] || fail "Qt selection: route $(last_route), not primary"
expect_word abbot "Qt program, Ctrl+Q"
hide_window
# Reading the word box took PRIMARY from the field: select the word again.
activate "$OWNER"
xdotool key End shift+Home
press ctrl+F12
[[ $(last_route) == primary ]] || fail "Qt selection again: route $(last_route), not primary"
expect_word abbot "Qt program, Ctrl+F12"
stop_owner
hide_window

# A GTK program: zenity's entry starts with its text selected.
start_owner 'Add a new entry' zenity --entry --title 'Add a new entry' --entry-text abbey
press ctrl+F12
[[ $(last_route) == primary ]] || fail "GTK selection: route $(last_route), not primary"
expect_word abbey "zenity, Ctrl+F12"
hide_window
# GTK drops its selection when another program takes PRIMARY: select again.
activate "$OWNER"
xdotool key ctrl+a
press ctrl+q
[[ $(last_route) == primary ]] || fail "GTK selection again: route $(last_route), not primary"
expect_word abbey "zenity, Ctrl+Q"
stop_owner
hide_window

# The clipboard as a Qt program left it, in two formats, before each copy.
start_owner qt-field-clipboard "$QT_TEXT_FIELD" clipboard "kept text"
CLIPBOARD_OWNER=$OWNER_PID
clipboard_is_kept() {
  [[ "$(xclip -o -selection clipboard)" == "kept text" ]] &&
    xclip -o -selection clipboard -t TARGETS | grep -qx 'text/html' &&
    xclip -o -selection clipboard -t text/html | grep -q '<b>kept text</b>'
}
wait_for 5 clipboard_is_kept || fail "the Qt program did not take the clipboard"

# Programs that do not offer their selection: only the copy keys reach it.
for key in ctrl+q ctrl+F12; do
  start_owner tk-entry wish "$HERE/tk_entry.tcl" abandon
  press "$key"
  [[ $(last_route) == copy-keys ]] || fail "Tk: route $(last_route), not copy-keys"
  clipboard_is_kept || fail "after $key over Tk the clipboard holds '$(xclip -o -selection clipboard)'"
  expect_word abandon "Tk entry, $key"
  stop_owner
  hide_window
  # The check above copied out of the word box: the clipboard is set again.
  kill "$CLIPBOARD_OWNER"; wait "$CLIPBOARD_OWNER" 2>/dev/null || true
  start_owner qt-field-clipboard "$QT_TEXT_FIELD" clipboard "kept text"
  CLIPBOARD_OWNER=$OWNER_PID
  wait_for 5 clipboard_is_kept || fail "the Qt program did not take the clipboard"
done
start_owner qt-field-code "$QT_TEXT_FIELD" code abase
press ctrl+q
[[ $(last_route) == copy-keys ]] || fail "Qt selected from code: route $(last_route)"
clipboard_is_kept || fail "after a copy from Qt the clipboard holds '$(xclip -o -selection clipboard)'"
expect_word abase "Qt program without PRIMARY"
stop_owner
hide_window

# xterm: nothing selected sends it nothing; a double-clicked word is read
# from PRIMARY and the program running in it goes on.
rm -f "$WORK/interrupted"
xterm -geometry 60x8+0+0 -title xterm-test -e sh -c \
  "trap 'echo INT > $WORK/interrupted; exit 1' INT; echo abate; while :; do sleep 0.1; done" \
  >>"$WORK/owners.log" 2>&1 &
XTERM_PID=$!
STARTED_PIDS+=($XTERM_PID)
XTERM=$(await_window 10 --name xterm-test) || fail "xterm did not start"
activate "$XTERM"
press ctrl+q
[[ $(last_route) == terminal ]] || fail "xterm, nothing selected: route $(last_route)"
expect_word abase "xterm with nothing selected keeps the earlier word"
[[ ! -e "$WORK/interrupted" ]] || fail "the capture interrupted the program in xterm"
hide_window
activate "$XTERM"
xdotool mousemove --window "$XTERM" 20 8 click --repeat 2 --delay 80 1
wait_for 5 sh -c '[ "$(xclip -o -selection primary)" = abate ]' || fail "xterm did not select the word"
press ctrl+F12
[[ $(last_route) == primary ]] || fail "xterm selection: route $(last_route)"
expect_word abate "xterm double click"
sleep 0.3
[[ ! -e "$WORK/interrupted" ]] || fail "the capture interrupted the program in xterm"
kill -0 "$XTERM_PID" || fail "xterm ended"

# Nothing selected and an empty word box: the help text.
xdotool key ctrl+a BackSpace Escape
wait_for 5 is_hidden "$MAIN" || fail "Escape did not hide the window"
clipboard_before=$(xclip -o -selection clipboard)
start_owner tk-entry wish "$HERE/tk_entry.tcl" ""
press ctrl+q
# An empty box has nothing to copy: the clipboard stays as it was.
[[ "$(word_box)" == "$clipboard_before" ]] || fail "the word box is not empty after a capture of nothing"
[[ $(ink_in_translation_area "$MAIN") == "$HELP_INK" ]] || fail "the help text is not drawn"
stop_owner
hide_window

# Latin and Persian layouts, either one first: both hot keys and the copy
# keys still work.
for layout in us,ir ir,us; do
  setxkbmap "$layout" || fail "setxkbmap $layout"
  sleep 0.3  # the program grabs again on the keyboard's new mapping
  for key in ctrl+q ctrl+F12; do
    start_owner tk-entry wish "$HERE/tk_entry.tcl" abbey
    press "$key"
    [[ $(last_route) == copy-keys ]] || fail "$layout: route $(last_route)"
    expect_word abbey "$layout, $key"
    stop_owner
    hide_window
  done
done
setxkbmap us

# A hot key held down for a second: one capture, and no key left down.
start_owner 'Add a new entry' zenity --entry --title 'Add a new entry' --entry-text abbot
before=$(captures)
xdotool keydown ctrl+q
sleep 1
# Q first: a Q still repeating after Ctrl is let go would be plain typing.
xdotool keyup q
xdotool keyup ctrl
wait_for 5 has_focus "$MAIN" || fail "the held hot key did not bring the window"
sleep 0.5
(($(captures) == before + 1)) || fail "a held hot key made $(($(captures) - before)) captures"
for device in 'Virtual core XTEST keyboard' 'Xvfb keyboard'; do
  xinput query-state "$device" >"$WORK/keys" || fail "xinput query-state $device"
  grep -q 'key\[' "$WORK/keys" || fail "xinput shows no keys of $device"
  ! grep '=down' "$WORK/keys" || fail "keys left down on $device"
done
expect_word abbot "held hot key"
stop_owner
hide_window

# Another client holds Ctrl+Q: the program says so and Ctrl+F12 still works.
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
/usr/bin/python3 "$HERE/grab_hot_key.py" q >"$WORK/grab.log" 2>&1 &
STARTED_PIDS+=($!)
wait_for 10 grep -q grabbed "$WORK/grab.log" || fail "the grabbing client did not start"
: >"$WORK/app.log"
start_program
wait_for_main_window
wait_for 5 grep -q 'Ctrl+Q is in use by another program; Ctrl+F12 still works' "$WORK/app.log" ||
  fail "no word of the taken hot key: $(cat "$WORK/app.log")"
(($(grep -c 'in use' "$WORK/app.log") == 1)) || fail "the taken hot key was reported more than once"
hide_window
start_owner 'Add a new entry' zenity --entry --title 'Add a new entry' --entry-text abbey
xdotool key ctrl+q
sleep 0.3
is_hidden "$MAIN" || fail "Ctrl+Q, held by another client, reached the program"
press ctrl+F12
expect_word abbey "Ctrl+F12 beside a taken Ctrl+Q"
stop_owner
echo "PASS"
