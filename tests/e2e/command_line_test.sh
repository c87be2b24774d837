#!/usr/bin/env bash
# The command line on a real X server, driven like a user: --help and
# --version answer without a display and write nothing; a wrong option ends
# with status 2; `dic_velnor WORD` and `dic_velnor --lookup-selection` hand
# their request to the running instance, which shows WORD's meaning or does
# what a hot key does; an X client that owns the instance selection but is no
# instance makes a start fail loudly instead of ending as if handed over.
#   command_line_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY QT_TEXT_FIELD
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/capture_helpers.sh"
QT_TEXT_FIELD=$3
HERE=$(cd "$(dirname "$0")" && pwd)
export VELNOR_TIMING=1

run() { (cd "$APP_DIR" && timeout 20 "$DIC_VELNOR" "$@"); }

# Questions are answered without a display, and leave no file behind.
unset_display() { (cd "$APP_DIR" && env -u DISPLAY timeout 20 "$DIC_VELNOR" "$@"); }
help=$(unset_display --help) || fail "--help ended with status $?"
for name in --lookup-selection --version WORD VELNOR_TIMING QT_QPA_PLATFORM; do
  [[ "$help" == *"$name"* ]] || fail "--help does not name $name"
done
version=$(unset_display --version) || fail "--version ended with status $?"
[[ "$version" =~ ^dic_velnor\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version said '$version'"
[[ -z "$(find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" -type f 2>/dev/null)" ]] ||
  fail "a question wrote files: $(find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" -type f)"
usage_error() {
  local status=0
  unset_display "$@" >/dev/null 2>"$WORK/wrong.err" || status=$?
  ((status == 2)) || fail "'$*' ended with status $status, not 2"
  grep -q "^dic_velnor: " "$WORK/wrong.err" || fail "'$*' said: $(cat "$WORK/wrong.err")"
}
usage_error --bogus
usage_error --lookup-selection abbot
usage_error ""

start_desktop

# An X client owns the selection but is no instance: the start says so and
# fails, and shows no window.
"$HERE/hold_instance_selection.py" _VELNOR_DICTIONARY_S0 >"$WORK/squatter.log" 2>&1 &
squatter=$!
STARTED_PIDS+=("$squatter")
wait_for 10 grep -q owned "$WORK/squatter.log" || fail "the squatter did not start"
status=0
run >/dev/null 2>"$WORK/squatted.err" || status=$?
((status == 1)) || fail "with a squatter, a start ended with status $status, not 1"
grep -q "does not answer" "$WORK/squatted.err" || fail "with a squatter: $(cat "$WORK/squatted.err")"
[[ -z "$(main_window)" ]] || fail "with a squatter, a window was shown"
kill "$squatter"
wait "$squatter" 2>/dev/null || true

start_program
wait_for_main_window
wait_for 10 tray_icon || fail "no tray icon"

hide_window() {
  xdotool windowactivate "$MAIN" 2>/dev/null || true
  wait_for 5 has_focus "$MAIN" || fail "the window did not get the focus"
  xdotool key Escape
  wait_for 5 is_hidden "$MAIN" || fail "Escape did not hide the window"
}
forward() {
  local what=$1
  shift
  run "$@" 2>>"$WORK/starts.err" || fail "$what: the later start ended with status $?"
  wait_for 5 is_viewable "$MAIN" || fail "$what: the window did not come back"
  wait_for 5 has_focus "$MAIN" || fail "$what: the window has no focus"
  [[ "$(program_processes)" == "$APP_PID" ]] || fail "$what: instances $(program_processes)"
}

# Words handed over, from the tray and from another program's front.
hide_window
forward "WORD from hidden" Abbots
[[ "$(word_box)" == abbot ]] || fail "WORD from hidden: the word box holds '$(word_box)'"
"$QT_TEXT_FIELD" keys "  abbey " >>"$WORK/owners.log" 2>&1 &
owner_pid=$!
STARTED_PIDS+=("$owner_pid")
# xdotool fails now and then on a window that goes while it searches.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep .; }
wait_for 10 visible_window qt-field-keys || fail "the Qt field did not start"
owner=$(visible_window qt-field-keys || visible_window qt-field-keys) || fail "the Qt field went"
xdotool windowactivate "$owner" 2>/dev/null || true
wait_for 5 has_focus "$owner" || fail "the Qt field did not get the focus"
forward "a phrase over another program" -- abandon the ship
[[ "$(word_box)" == abandon ]] || fail "a phrase: the word box holds '$(word_box)'"

# --lookup-selection does what a hot key does: the field's selection.
xdotool windowactivate "$owner" 2>/dev/null || true
wait_for 5 has_focus "$owner" || fail "the Qt field did not get the focus again"
xdotool key Home shift+End
# Our window learns that it lost the focus from the X server's events: a
# press before it has would count as one over our own window, as a user's
# press a moment after clicking away could.
sleep 1
before=$(grep -c hotkey-to-drawn "$WORK/app.log" || true)
forward "--lookup-selection" --lookup-selection
wait_for 5 sh -c "[ \$(grep -c hotkey-to-drawn '$WORK/app.log') -gt $before ]" ||
  fail "--lookup-selection started no capture"
[[ "$(word_box)" == abbey ]] || fail "--lookup-selection: the word box holds '$(word_box)'"
echo "PASS"
