#!/usr/bin/env bash
# The hot keys as a new user presses them: over our own window, twice in a
# row, letting go of Ctrl at any moment while the copy keys play (a key
# logger shows every key the program in front got), and over terminals that
# no list of window classes names (termit, pterm) with nothing selected.
#   hot_key_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/capture_helpers.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
export VELNOR_TIMING=1

activate() {
  xdotool windowactivate "$1" 2>/dev/null || true
  wait_for 5 has_focus "$1" || fail "window $1 did not get the focus (line ${BASH_LINENO[0]})"
}

captures() { grep -c 'hotkey-to-drawn' "$WORK/app.log" || true; }
last_route() { grep 'hotkey-to-drawn' "$WORK/app.log" | tail -1 | awk '{print $NF}'; }

# wait_for_captures N: until N hot-key presses in all have been handled.
wait_for_captures() {
  wait_for 10 sh -c "[ \$(grep -c hotkey-to-drawn '$WORK/app.log') -ge $1 ]" ||
    fail "only $(captures) of $1 presses were handled (line ${BASH_LINENO[0]})"
}

# shown_after_a_while WHAT: the window is still in front once any late loss
# of the focus would have hidden it.
shown_after_a_while() {
  sleep 1.5
  is_viewable "$MAIN" || fail "$1: the window was hidden"
  has_focus "$MAIN" || fail "$1: the window lost the focus to $(xdotool getactivewindow)"
}

# start_logger WORD: the key logger, in front, its WORD selected.
start_logger() {
  : >"$WORK/keys.log"
  wish "$HERE/key_log.tcl" "$1" >"$WORK/keys.log" 2>>"$WORK/owners.log" &
  LOGGER_PID=$!
  STARTED_PIDS+=($LOGGER_PID)
  LOGGER=$(await_window 10 --name '^key-log$') || fail "the key logger did not start"
  wait_for 10 is_viewable "$LOGGER" || fail "the key logger is not on screen"
  activate "$LOGGER"
}

stop_logger() {
  kill "$LOGGER_PID" 2>/dev/null || true
  wait "$LOGGER_PID" 2>/dev/null || true
}

# no_bare_letter WHAT WORD: every C the logger got came with Control held,
# its text was never changed, and a copy key (Ctrl+C, or Ctrl+Insert, which
# the capture tries next when a copy key of its first went elsewhere: a second
# hot-key press grabs the keyboard for a moment) reached it.
no_bare_letter() {
  local bare
  bare=$(awk '$1 == "press" && tolower($2) == "c" && int($3 / 4) % 2 == 0' "$WORK/keys.log")
  [[ -z "$bare" ]] || fail "$1: a C without Control reached the program: $bare"
  local changed
  changed=$(grep '^text ' "$WORK/keys.log" | grep -v "^text $2\$" || true)
  [[ -z "$changed" ]] || fail "$1: the program's text changed: $changed"
  awk '$1 == "press" && ($2 == "c" || $2 == "Insert") && int($3 / 4) % 2 == 1 {found = 1}
       END {exit !found}' "$WORK/keys.log" ||
    fail "$1: no copy key reached the program: $(cat "$WORK/keys.log")"
}

start_desktop
start_program
wait_for_main_window
wait_for 10 tray_icon || fail "no tray icon"
grep -q 'in use' "$WORK/app.log" && fail "a hot key was reported in use: $(cat "$WORK/app.log")"

# Over our own window: the word in the box is looked up again, the window
# stays, nothing is typed into it.
activate "$MAIN"
xdotool type --delay 10 "abbey"
xdotool key Return
n=$(captures)
for key in ctrl+q ctrl+F12; do
  xdotool key "$key"
  n=$((n + 1))
  wait_for_captures $n
  [[ $(last_route) == window ]] || fail "$key over our window: route $(last_route)"
  shown_after_a_while "$key over our own window"
done
xdotool key ctrl+q ctrl+q
wait_for_captures $((n + 1))
shown_after_a_while "two presses over our own window"
n=$(captures)
expect_word abbey "hot keys over our own window"

# Twice in a row over another program: the first captures, the second finds
# our window in front; it stays there.
for pause in 0 0.1 0.3; do
  hide_window
  start_logger abandon
  xdotool key ctrl+q
  sleep "$pause"
  xdotool key ctrl+q
  wait_for_captures $((n + 1))
  shown_after_a_while "a second press after ${pause} s"
  n=$(captures)
  no_bare_letter "two presses ${pause} s apart" abandon
  expect_word abandon "two presses ${pause} s apart"
  stop_logger
done

# The user lets go of Ctrl at any moment of the capture: before Q, right
# after it, while the copy keys play, or long after the capture gave up
# waiting for it.  The program in front gets Ctrl+C or nothing, never "c".
for release in before-q 0 0.005 0.02 0.05 0.1 0.2 0.35 0.5 0.7; do
  hide_window
  start_logger abandon
  if [[ $release == before-q ]]; then
    xdotool keydown ctrl keydown q keyup ctrl keyup q
  else
    xdotool keydown ctrl keydown q keyup q
    sleep "$release"
    xdotool keyup ctrl
  fi
  wait_for_captures $((n + 1))
  n=$(captures)
  [[ $(last_route) == copy-keys ]] || fail "Ctrl let go $release: route $(last_route)"
  wait_for 5 has_focus "$MAIN" || fail "Ctrl let go $release: the window is not in front"
  no_bare_letter "Ctrl let go $release" abandon
  expect_word abandon "Ctrl let go $release"
  stop_logger
done
for device in 'Virtual core XTEST keyboard' 'Xvfb keyboard'; do
  xinput query-state "$device" >"$WORK/keys" || fail "xinput query-state $device"
  ! grep '=down' "$WORK/keys" || fail "keys left down on $device"
done

# Terminals no class list names: nothing selected sends them no key, so the
# program running in them is not interrupted.
hide_window
TRAP="trap 'echo INT >> $WORK/interrupted' INT; echo ready; while :; do sleep 0.1; done"
rm -f "$WORK/interrupted"
for terminal in termit pterm; do
  case $terminal in
    termit) termit --title=term-test --execute="sh -c \"$TRAP\"" >>"$WORK/owners.log" 2>&1 & ;;
    pterm) pterm -title term-test -e sh -c "$TRAP" >>"$WORK/owners.log" 2>&1 & ;;
  esac
  TERM_PID=$!
  STARTED_PIDS+=($TERM_PID)
  TERMINAL=$(await_window 10 --name '^term-test$') || fail "$terminal did not start"
  wait_for 10 is_viewable "$TERMINAL" || fail "$terminal is not on screen"
  sleep 0.5  # the shell in it sets its trap
  activate "$TERMINAL"
  xdotool key ctrl+q
  wait_for_captures $((n + 1))
  n=$(captures)
  [[ $(last_route) == terminal ]] || fail "$terminal, nothing selected: route $(last_route)"
  sleep 0.3
  [[ ! -e "$WORK/interrupted" ]] || fail "the capture interrupted the program in $terminal"
  hide_window
  kill "$TERM_PID" 2>/dev/null || true
  wait "$TERM_PID" 2>/dev/null || true
  wait_for 5 sh -c "! xdotool search --name '^term-test\$'" || fail "$terminal did not end"
done
echo "PASS"
