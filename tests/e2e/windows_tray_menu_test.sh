#!/usr/bin/env bash
# dic_velnor.exe under Wine with no X tray, so that its icon sits in Wine's
# own system tray window, where a click always reaches it (docked in trayer,
# a click under Xvfb lands about one time in two on trayer's embedding
# window): the tray menu opened by a right click has its rows in order and
# each does what it says, Exit ends the program and takes its icon away.
# Then the window at 150 % (144 dots per inch): larger, and drawn larger.
#   windows_tray_menu_test.sh BIN_DIR
# BIN_DIR holds dic_velnor.exe, win_probe.exe, Data.Idx and Data.dat;
# WINEPREFIX names the Wine prefix to use (the build's private one).
set -euo pipefail
BIN=$(realpath "$1")
ICON=$(realpath "$(dirname "$0")/../../src/win/velnor.ico")
source "$(dirname "$0")/wine_checks.sh"
source "$(dirname "$0")/desktop.sh" "$BIN/dic_velnor.exe" "$BIN"
cp "$BIN/dic_velnor.exe" "$APP_DIR/dic_velnor.exe"
dpi_key='HKCU\Control Panel\Desktop'
wineserver -k 2>/dev/null || true
wine reg delete "$dpi_key" /v LogPixels /f >/dev/null 2>&1 || true
start_desktop --no-tray

start_program() {
  (cd "$APP_DIR" && exec wine dic_velnor.exe >>"$WORK/app.log" 2>&1) &
  APP_PID=$!
  STARTED_PIDS+=("$APP_PID")
  MAIN=$(await_window 60 --name "$MAIN_TITLE") || fail "no main window appeared"
}
start_program
window_png() { wait_for 5 import -window "$MAIN" "$WORK/window.png" && cat "$WORK/window.png"; }
area_image() { window_png | convert png:- -crop 261x77+156+4 +repage gray:- | md5sum; }
shown() { is_viewable "$MAIN"; }
wait_for 10 shown || true
help_image=$(area_image)

# Wine's tray window, our icon its first.
tray_window() { xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -1; }
wait_for 20 tray_window || fail "no Wine System Tray window"
TRAY=$(tray_window)
# The icon there is the program's own: its 16-pixel drawing found in the
# tray window's first place (over the tray's grey; the corners blend).
tray_shot() { import -window "$TRAY" -crop 24x20+0+0 +repage "$WORK/tray.png"; }
icon_is_ours() {
  tray_shot &&
  convert "$ICON[0]" -background "$(convert "$WORK/tray.png" -format '%[pixel:p{0,0}]' info:)" \
    -flatten "$WORK/icon.png" &&
    # compare says how far apart, with status 1 for any difference at all.
    { compare -metric RMSE -subimage-search "$WORK/tray.png" "$WORK/icon.png" null: 2>&1 || true; } |
    awk -F'[()]' '{exit !($2 < 0.05)}'
}
check "Wine's tray shows the program's own icon" wait_for 10 icon_is_ours

menu_window() {  # the program's popup menu: a nameless window of ours
  local w
  for w in $(xdotool search --onlyvisible --class '^dic_velnor\.exe$' 2>/dev/null); do
    [[ -z $(xdotool getwindowname "$w" 2>/dev/null) ]] || continue
    (($(xwininfo -id "$w" | awk '/Height:/ {print $2}') > 40)) && echo "$w" && return 0
  done
  return 1
}
no_menu() { ! menu_window; }
open_tray_menu() {  # a click the tray missed is made again
  local try
  for try in 1 2 3; do
    xdotool mousemove --window "$TRAY" 10 10 click 3
    wait_for 5 menu_window && return 0
  done
  return 1
}
# Wine draws a menu about 3 pixels in at the top and the bottom and the line
# before Exit about 7 high; the five rows share the rest, each as high as
# the fonts make it.  tray_menu_row N: the middle of the Nth row (from 0)
# of the menu open now, from its top.  The rows are clicked, not chosen
# with the arrow keys: a hidden window cannot take the X server's keyboard
# focus, so under Wine the keys would go elsewhere.
menu_height() { xwininfo -id "$(menu_window)" | awk '/Height:/ {print $2}'; }
tray_menu_row() {
  awk -v height="$(menu_height)" -v n="$1" \
    'BEGIN { row = (height - 13) / 5; printf "%d\n", 3 + row * (n + 0.5) + (n == 4 ? 7 : 0) }'
}
choose_from_tray_menu() {  # choose_from_tray_menu N: the Nth row, from 0
  open_tray_menu || { echo "the tray menu did not open" >&2; return 1; }
  xdotool mousemove --window "$(menu_window)" 20 "$(tray_menu_row "$1")" sleep 0.2 click 1
  wait_for 5 no_menu
}
# Each row is chosen with the window hidden, as the tray is used.
hide() {
  xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
  xdotool key Escape
  wait_for 10 is_hidden "$MAIN"
}
menu_is_whole() {  # Open, velnor, help, Preferences..., a line and Exit
  open_tray_menu || return 1
  local height
  height=$(menu_height)
  xdotool mousemove 600 600 click 1  # elsewhere: the menu closes, nothing chosen
  wait_for 5 no_menu
  # Room for five rows of text and the line, whatever the fonts; what each
  # row does is checked below, one by one.
  (((height - 13) / 5 >= 12)) || { echo "menu height $height" >&2; return 1; }
}
hide || true
check "the tray menu opens with its six rows" menu_is_whole

# Hidden, the window comes back through the first row, Open.
choose_from_tray_menu 0 || true
check "the tray menu's first row, Open, shows the window" wait_for 10 is_viewable "$MAIN"
# A word looked up and the window hidden; the third row, help, shows it
# with the help drawn again.
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 house
xdotool key Return
not_help() { [[ $(area_image) != "$help_image" ]]; }
wait_for 10 not_help || true
hide || true
choose_from_tray_menu 2 || true
help_again() { is_viewable "$MAIN" && [[ $(area_image) == "$help_image" ]]; }
check "its third row, help, shows the help" wait_for 10 help_again
hide || true
# The second, velnor, would open the product's page in a browser: only
# passed over here, the menu closed by a click elsewhere.
if open_tray_menu; then
  xdotool mousemove --window "$(menu_window)" 20 "$(tray_menu_row 1)" sleep 0.3 mousemove 600 600 click 1
fi
wait_for 5 no_menu || true
# Ended, the program stays a zombie of this script until waited for.
app_running() { [[ $(ps -o stat= -p "$APP_PID" 2>/dev/null) == [^Z]* ]]; }
app_ended() { ! app_running; }
check "passing over velnor, second, leaves the program running" app_running
# The fourth, Preferences..., opens the Preferences window.
choose_from_tray_menu 3 || true
preferences_window() { xdotool search --onlyvisible --name '^velnor Dictionary Preferences$' | head -1; }
check "its fourth row, Preferences..., opens the Preferences window" wait_for 10 preferences_window
tray_probe() { wine "$BIN/tray_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
over_main() { tray_probe over-main >&2; }
check "the Preferences window opens over the main window" over_main
# Each label whole: its text's extent in its font inside its control.
controls_whole() {
  local cut
  cut=$(tray_probe controls-cut) && [[ $cut == 0 ]] || { echo "controls cut: '$cut'" >&2; return 1; }
}
check "at 100 % each control of Preferences shows its text whole" controls_whole
# Closed as its close box closes it (it hides), so that it covers nothing.
no_preferences_window() { [[ -z $(xdotool search --onlyvisible --name '^velnor Dictionary Preferences$' 2>/dev/null) ]]; }
if PREFS=$(preferences_window 2>/dev/null); then
  wmctrl -i -c "$PREFS" || true
  wait_for 10 no_preferences_window || echo "the Preferences window stayed open" >&2
fi

# The shell's messages of NOTIFYICON_VERSION_4, as Windows sends them for the
# keyboard (the icon chosen with Enter or Space, the menu key on it): the
# event and the icon in lParam, the point in wParam.
tray_event() { wine "$BIN/tray_probe.exe" tray-event "$@" >/dev/null 2>&1; }
hide || true
tray_event 0x401 0 0  # NIN_KEYSELECT
check "the icon chosen with the keyboard (NIN_KEYSELECT) shows the window" wait_for 10 is_viewable "$MAIN"
hide || true
tray_event 0x400 0 0  # NIN_SELECT
check "the icon selected (NIN_SELECT) shows the window" wait_for 10 is_viewable "$MAIN"
hide || true
# WM_CONTEXTMENU: the menu opens where the shell says, not under the mouse.
xdotool mousemove 600 500
tray_event 0x7B 150 120
menu_corner() { wine "$BIN/tray_probe.exe" menu-corner 2>/dev/null | tr -d '\r'; }
menu_at_anchor() {
  local corner
  corner=$(menu_corner) || return 1
  [[ $corner == "150 120" ]] || { echo "the menu's corner is at $corner" >&2; return 1; }
}
check "the menu key's WM_CONTEXTMENU opens the menu at the point it names" wait_for 5 menu_at_anchor
xdotool mousemove 600 600 click 1
wait_for 5 no_menu || true

hide || true
choose_from_tray_menu 4 || true
check "its last row, Exit, ends the program" wait_for 15 app_ended
# Wine's tray window goes with the last icon in it.
no_tray() { [[ -z $(tray_window) ]]; }
check "the tray icon is gone" wait_for 10 no_tray

# A meaning too long for the translation area even at its smallest size:
# the mouse over the area shows all of it.  A dictionary of one such entry,
# built by velnor-dict.exe beside the program.
wineserver -k 2>/dev/null || true
# (At most 255 bytes fit in an entry: one word too long for any line.)
long_meaning="آغاز $(for i in $(seq 70); do printf 'سرا'; done) پایان"
printf 'longword\t%s\n' "$long_meaning" > "$WORK/long.tsv"
(cd "$APP_DIR" && wine "$BIN/velnor-dict.exe" build "$(winepath -w "$WORK/long.tsv" 2>/dev/null)" . \
  > "$WORK/build.log" 2>&1) || fail "velnor-dict.exe could not build the long entry: $(cat "$WORK/build.log")"
start_program
wait_for 20 tray_window || fail "no Wine System Tray window"
TRAY=$(tray_window)
# Wine's tray may take the activation while the icon appears, and the
# window hides for it: Open brings it back.
wait_for 3 shown || choose_from_tray_menu 0 || true
wait_for 10 shown || true
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 longword
xdotool key Return
word_box_is() { [[ "$(probe word-box)" == "$1" ]]; }
wait_for 10 word_box_is longword || true
tooltip_holds_all() {
  local try tip=
  for try in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$MAIN" 250 40 sleep 0.2 mousemove --window "$MAIN" 254 44 sleep 0.8
    tip=$(probe tooltip) || continue
    [[ $tip == *"آغاز"* && $tip == *"پایان"* ]] && return 0
  done
  echo "the tooltip said: '$tip'" >&2
  return 1
}
check "a meaning too long for the area is the area's tooltip, whole" tooltip_holds_all
rm -f "$APP_DIR/Data.Idx" "$APP_DIR/Data.dat"
cp "$BIN/Data.Idx" "$BIN/Data.dat" "$APP_DIR/"

# At 144 dots per inch (150 %) the window and its drawing are half as large
# again: the help reaches past where the translation area ends at 100 %.
wineserver -k 2>/dev/null || true
wine reg add "$dpi_key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
start_program
client_is_scaled() { [[ "$(probe client-size)" == "638 128" ]]; }
check "at 150 % the window's client area is 638x128" wait_for 10 client_is_scaled
scaled_help_drawn() {
  window_png | convert png:- -crop 200x120+426+4 +repage -colorspace Gray -threshold 50% \
    -format '%[fx:round(w*h*(1-mean)) > 50 ? 1 : 0]' info: | grep -qx 1
}
check "at 150 % the translation area is drawn larger" wait_for 10 scaled_help_drawn
# Preferences at 150 %: laid out larger, each text whole, over the window.
wait_for 20 tray_window || fail "no Wine System Tray window"
TRAY=$(tray_window)
wait_for 3 shown || choose_from_tray_menu 0 || true
choose_from_tray_menu 3 || true
check "at 150 % the tray menu's Preferences... opens the Preferences window" wait_for 10 preferences_window
check "at 150 % each control of Preferences shows its text whole" controls_whole
check "at 150 % the Preferences window opens over the main window" over_main
wineserver -k 2>/dev/null || true
wine reg delete "$dpi_key" /v LogPixels /f >/dev/null 2>&1 || true

# Explorer not up yet, as at login: the shell refuses the icon at first
# (a taskbar of the probe's that takes none), and the program asks again
# until the real one takes it.
wineserver -k 2>/dev/null || true
wine reg delete "$dpi_key" /v LogPixels /f >/dev/null 2>&1 || true
(exec wine "$BIN/tray_probe.exe" fake-tray 8 > "$WORK/fake-tray.log" 2>&1) &
STARTED_PIDS+=("$!")
fake_standing() { grep -q standing "$WORK/fake-tray.log"; }
wait_for 30 fake_standing || fail "the probe's refusing taskbar did not stand"
start_program
no_icon_yet() { [[ -z $(tray_window) ]]; }
check "while the shell refuses it, the tray shows no icon" no_icon_yet
check "the icon the shell refused at first is in the tray once it takes it" wait_for 30 tray_window
wineserver -k 2>/dev/null || true

# The menu the keyboard opened and Escape closed hands the keyboard back to
# the notification area (NIM_SETFOCUS), as a taskbar of the probe's that takes
# every request sees it.
(exec wine "$BIN/tray_probe.exe" fake-tray 60 accept > "$WORK/taking-tray.log" 2>&1) &
STARTED_PIDS+=("$!")
taking_tray_got() { tr -d '\r' < "$WORK/taking-tray.log" | grep -qx "$1"; }
wait_for 30 taking_tray_got standing || fail "the probe's taking taskbar did not stand"
start_program
wait_for 15 taking_tray_got "NIM 4" || true  # NIM_SETVERSION after NIM_ADD
wait_for 10 shown || true
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
tray_event 0x7B 150 120
wait_for 5 menu_window || true
xdotool key Escape
wait_for 5 no_menu || true
check "a tray menu left with Escape gives the keyboard back to the tray" wait_for 5 taking_tray_got "NIM 3"
wineserver -k 2>/dev/null || true

echo "windows tray menu: $passed passed, $failed failed"
((failed == 0))
