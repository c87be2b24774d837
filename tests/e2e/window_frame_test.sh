#!/usr/bin/env bash
# What the window manager sees of the window: a fixed size it cannot change
# (no maximise, no resize), and the class TSdicFrm on the main window only,
# not on the tray icon's window.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_program
wait_for_main_window
wait_for 10 tray_icon || fail "no tray icon"

# Scripts and window-manager rules that look for the class find the window.
found=$(xdotool search --class '^TSdicFrm$' | tr '\n' ' ')
[[ "$found" == "$MAIN " ]] || fail "windows of class TSdicFrm: '$found', main window $MAIN"
[[ $(xprop -id "$(tray_icon)" WM_CLASS) != *TSdicFrm* ]] ||
  fail "the tray icon carries the class: $(xprop -id "$(tray_icon)" WM_CLASS)"

# The size hints say the size is fixed.
hints=$(xprop -id "$MAIN" WM_NORMAL_HINTS)
grep -q 'minimum size: 425 by 85' <<<"$hints" || fail "minimum size: $hints"
grep -q 'maximum size: 425 by 85' <<<"$hints" || fail "maximum size: $hints"

size() { xwininfo -id "$MAIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
[[ $(size) == 425x85 ]] || fail "size $(size)"

# openbox offers neither maximising nor resizing.
actions=$(xprop -id "$MAIN" _NET_WM_ALLOWED_ACTIONS)
for action in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
  [[ "$actions" != *"$action"* ]] || fail "openbox allows $action: $actions"
done

# Asked to maximise, by a key and by a pager's request, it keeps its size.
xdotool windowactivate --sync "$MAIN"
xdotool key super+Up
wmctrl -i -r "$MAIN" -b add,maximized_vert,maximized_horz
xdotool windowsize "$MAIN" 800 600
sleep 0.5
[[ $(size) == 425x85 ]] || fail "the size changed to $(size)"
[[ $(xprop -id "$MAIN" _NET_WM_STATE) != *MAXIMIZED* ]] ||
  fail "maximised: $(xprop -id "$MAIN" _NET_WM_STATE)"
echo "PASS"
