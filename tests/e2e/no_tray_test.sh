#!/usr/bin/env bash
# On a desktop without a tray, hiding minimises: the window stays in the
# window manager's list (the taskbar) and comes back from there.
source "$(dirname "$0")/desktop.sh"

start_desktop --no-tray
start_program
wait_for_main_window

iconic() { xprop -id "$MAIN" WM_STATE | grep -q 'window state: Iconic'; }
listed() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$MAIN")"; }

xdotool windowactivate --sync "$MAIN"
xdotool key Escape
wait_for 5 iconic || fail "Escape did not minimise the window"
listed || fail "the minimised window left the window list"

# What a taskbar does on a click: asks for the window to be activated.
xdotool windowactivate "$MAIN"
wait_for 5 is_viewable "$MAIN" || fail "the window did not come back"
echo "PASS"
