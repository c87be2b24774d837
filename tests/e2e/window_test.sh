#!/usr/bin/env bash
# The real program on a real X server: a word typed and looked up, what the
# user sees of it, hiding on Escape and close, the tray icon, and Exit.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_program
wait_for_main_window
wait_for 10 tray_icon || fail "no tray icon"
[[ $(xprop -id "$MAIN" WM_CLASS) == *'"TSdicFrm"' ]] || fail "window class: $(xprop -id "$MAIN" WM_CLASS)"

help_ink=$(ink_in_translation_area "$MAIN")
((help_ink > 0)) || fail "the help text is not drawn"

# Type a word and press Enter; the stored headword is left selected.
xdotool windowactivate --sync "$MAIN"
xdotool type --delay 10 "Abbots"
xdotool key Return
wait_for 5 has_focus "$MAIN" || fail "the window lost the focus"
xdotool key ctrl+c
wait_for 5 sh -c '[ "$(xclip -o -selection clipboard)" = abbot ]' ||
  fail "the word box holds '$(xclip -o -selection clipboard 2>&1)', not 'abbot'"
meaning_ink=$(ink_in_translation_area "$MAIN")
((meaning_ink > 0)) || fail "no meaning is drawn"
((meaning_ink != help_ink)) || fail "the help text is still drawn ($help_ink, $meaning_ink)"

# Escape hides the window and its taskbar entry; the tray icon brings it back.
xdotool key Escape
wait_for 5 is_hidden "$MAIN" || fail "Escape did not hide the window"
xdotool mousemove --window "$(tray_icon)" 5 5 click 1
wait_for 5 is_viewable "$MAIN" || fail "a tray click did not show the window"
wait_for 5 has_focus "$MAIN" || fail "the shown window has no focus"

# Closing the window hides it; the process stays.
xdotool key alt+F4
wait_for 5 is_hidden "$MAIN" || fail "closing did not hide the window"
kill -0 "$APP_PID" || fail "closing the window ended the program"

# Switching to another program hides it too.
xdotool mousemove --window "$(tray_icon)" 5 5 click 1
wait_for 5 is_viewable "$MAIN" || fail "a tray click did not show the window"
xmessage -geometry +10+10 other >/dev/null 2>&1 &
STARTED_PIDS+=($!)
XMESSAGE=$(await_window 5 --name '^xmessage$') || fail "xmessage did not start"
xdotool windowactivate "$XMESSAGE"
wait_for 5 is_hidden "$MAIN" || fail "the window stayed after another program took the focus"

# Exit in the tray menu ends the program, and nothing of it is left.
xdotool mousemove --window "$(tray_icon)" 5 5 click 3
sleep 0.3
xdotool key x
wait_for 10 sh -c "! kill -0 $APP_PID" || fail "Exit did not end the program"
wait "$APP_PID" || fail "the program ended with status $?"
[[ -z "$(program_processes)" ]] || fail "processes left: $(program_processes)"
echo "PASS"
