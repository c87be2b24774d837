#!/usr/bin/env bash
# dic_velnor.exe under Wine on a private X server with openbox and a tray,
# driven with xdotool as a user would: it starts and draws, looks up a word
# typed, a second start brings the first forward and ends, Ctrl+Q over
# Wine's notepad looks the selected word up and leaves the clipboard as it
# was, the first start wrote its shortcuts (the Start menu's in Programs) and
# installed the font, and the tray holds its icon, with a balloon that names
# the hot keys, once.  A changed font beside the program replaces the one
# installed; an old shortcut in the Start Menu's root counts as there.  Started again with a settings file, it takes the hot
# keys named there and leaves Ctrl+Q to other programs; words on the command
# line are looked up, a later start's by the first; a hot key changed in the
# Preferences window frees the old one at once.
#   windows_desktop_test.sh BIN_DIR
# BIN_DIR holds dic_velnor.exe, win_probe.exe, Data.Idx and Data.dat;
# WINEPREFIX names the Wine prefix to use (the build's private one).
set -euo pipefail
BIN=$(realpath "$1")
source "$(dirname "$0")/wine_checks.sh"
source "$(dirname "$0")/desktop.sh" "$BIN/dic_velnor.exe" "$BIN"
cp "$BIN/dic_velnor.exe" "$APP_DIR/dic_velnor.exe"

# A clean start: no Wine process of the prefix left from a build without X,
# no shortcut or font from an earlier run.
wineserver -k 2>/dev/null || true
start_desktop
startup=$(shell_folder 7) programs=$(shell_folder 2) start_menu_root=$(shell_folder 11)
link_files=("$(unix_path "$startup")/velnor Dictionary.lnk" "$(unix_path "$programs")/velnor Dictionary.lnk"
            "$(unix_path "$start_menu_root")/velnor Dictionary.lnk")
rm -f "${link_files[@]}"
# What the program did once for its user, as for a new one.
wine reg delete 'HKCU\Software\velnor-dictionary' /f >/dev/null 2>&1 || true
# No settings file: the defaults.
settings=$(unix_path "$(shell_folder 0x1a)")/velnor-dictionary
rm -rf "$settings"
# The font shipped beside the program: any face does for its installation.
fonts_key='HKCU\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
user_fonts=$(unix_path "$(shell_folder 0x1c)")/Microsoft/Windows/Fonts
rm -f "$user_fonts/ISNAVID.FON"
wine reg delete "$fonts_key" /v "Iran System Navid" /f >/dev/null 2>&1 || true
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$APP_DIR/ISNAVID.FON"

start_program() {  # start_program [ARGUMENT...]
  (cd "$APP_DIR" && exec wine dic_velnor.exe "$@" >>"$WORK/app.log" 2>&1) &
  APP_PID=$!
  STARTED_PIDS+=("$APP_PID")
  MAIN=$(await_window 60 --name "$MAIN_TITLE") || fail "no main window appeared"
  wait_for 10 is_viewable "$MAIN" || fail "the main window is not shown"
}
start_program

# The program's tray icon: Wine's, docked in trayer.
tray_icon() {
  local w
  for w in $(xdotool search --class '^explorer\.exe$'); do
    is_viewable "$w" || continue
    (($(xwininfo -id "$w" | awk '/Width:/ {print $2}') <= 64)) && echo "$w" && return 0
  done
  return 1
}
check "the tray holds the program's icon" wait_for 20 tray_icon
# The balloon, as Wine's tray shows it (a tooltip of the balloon style).
balloon_says() { local text; text=$(probe balloon) && [[ $text == *"$1"* ]]; }
first_balloon() {
  local text
  text=$(probe balloon) &&
    [[ $text == *"press Ctrl+F12 or Ctrl+Q to look"* && $text == *"Show hidden icons"* ]]
}
check "the first start's balloon names the hot keys and where the icon is" wait_for 20 first_balloon
icons_in() { [[ $(probe icons "$(winepath -w "$APP_DIR/dic_velnor.exe" 2>/dev/null)") -ge 1 ]]; }
check "dic_velnor.exe carries its icon" icons_in
front_is() { [[ "$(probe foreground)" == "$1" ]]; }
in_front() { front_is TSdicFrm; }

word_box() { probe word-box; }
word_box_is() { [[ "$(word_box)" == "$1" ]]; }
# The ink of the translation area, as a fingerprint of what it shows.
# Wine redraws its windows at times while import reads them: read again.
window_png() { wait_for 5 import -window "$MAIN" "$WORK/window.png" && cat "$WORK/window.png"; }
area_image() { window_png | convert png:- -crop 261x77+156+4 +repage gray:- | md5sum; }
area_ink() {
  window_png | convert png:- -crop 261x77+156+4 +repage \
    -colorspace Gray -threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:
}

help_ink=$(area_ink)
check_help_drawn() { ((help_ink > 50)); }
check "the help text is drawn at start" check_help_drawn
help_image=$(area_image)
if [[ -n ${VELNOR_SCREENSHOT:-} ]]; then window_png > "$VELNOR_SCREENSHOT"; fi

look_up() {  # look_up WORD: typed into the word box, then Enter
  xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
  wait_for 5 in_front || true
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Return
}
look_up house
check "a typed word shows its entry" wait_for 10 word_box_is house
house_image=$(area_image)
check_meaning_drawn() {
  [[ $house_image != "$help_image" ]] && (($(area_ink) > 20))
}
check "the meaning replaces the help" check_meaning_drawn
look_up water
wait_for 10 word_box_is water
check_other_meaning() { [[ $(area_image) != "$house_image" ]]; }
check "another word draws another meaning" check_other_meaning

# A word not in the dictionary is marked; the mouse over the box says why.
look_up waterz
tooltip_says() { [[ "$(probe tooltip)" == *"$1"* ]]; }
hover_word_box() {
  xdotool mousemove --window "$MAIN" 40 12 sleep 0.2 mousemove --window "$MAIN" 44 14
  wait_for 3 tooltip_says "is not in the dictionary"
}
check "the marked word's tooltip says why" wait_for 15 hover_word_box
xdotool mousemove --window "$MAIN" 300 100

# Escape hides; a second start brings the window back and ends at once.
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
wait_for 5 in_front || true
xdotool key Escape
check "Escape hides the window" wait_for 10 is_hidden "$MAIN"
second_start() { (cd "$APP_DIR" && timeout 30 wine dic_velnor.exe >>"$WORK/app.log" 2>&1); }
check "a second start ends with status 0" second_start
check "a second start brings the first forward" wait_for 10 is_viewable "$MAIN"
one_window() { [[ $(xdotool search --name "$MAIN_TITLE" | wc -l) == 1 ]]; }
check "one window after the second start" one_window

# Ctrl+Q over notepad with a word selected.
probe clip-set "kept on the clipboard"
(cd "$WORK" && exec wine notepad >>"$WORK/notepad.log" 2>&1) &
STARTED_PIDS+=("$!")
NOTEPAD=$(await_window 60 --name 'Notepad') || fail "notepad did not start"
xdotool windowactivate --sync "$NOTEPAD" >/dev/null 2>&1 || true
wait_for 10 front_is Notepad || fail "notepad is not in front"
xdotool type --delay 30 "book"
xdotool key --clearmodifiers ctrl+a
xdotool key ctrl+q
check "Ctrl+Q over notepad looks the selected word up" wait_for 15 word_box_is book
clipboard_kept() { [[ "$(probe clip-get)" == "kept on the clipboard" ]]; }
check "the clipboard holds what it held before" wait_for 5 clipboard_kept
check "the window comes forward" is_viewable "$MAIN"

# The first start wrote both shortcuts, read back through IShellLink.
app_folder=$(winepath -w "$APP_DIR" 2>/dev/null | tr -d '\r')
check_link() {
  local link lines
  link="$1\\velnor Dictionary.lnk"
  mapfile -t lines < <(probe link "$link")
  [[ ${#lines[@]} == 3 ]] || { echo "cannot read $link" >&2; return 1; }
  [[ ${lines[0],,} == "${app_folder,,}\\dic_velnor.exe" ]] || { echo "target ${lines[0]}" >&2; return 1; }
  [[ ${lines[1],,} == "${app_folder,,}" ]] || { echo "folder ${lines[1]}" >&2; return 1; }
  [[ ${lines[2]} == 1 ]] || { echo "show command ${lines[2]}" >&2; return 1; }
}
check "the Startup shortcut starts the program in its folder" check_link "$startup"
check "the Start menu's shortcut, in Programs, starts the program in its folder" check_link "$programs"
no_root_link() { [[ ! -e ${link_files[2]} ]]; }
check "and none is written into the Start Menu's root" no_root_link

# ... and installed the font for the user: copied into the user's fonts
# folder and listed for them.
font_copied() { cmp -s "$APP_DIR/ISNAVID.FON" "$user_fonts/ISNAVID.FON"; }
check "the font is copied into the user's fonts folder" font_copied
font_listed() {
  wine reg query "$fonts_key" /v "Iran System Navid" 2>/dev/null | tr -d '\r' | grep -qi 'ISNAVID\.FON$'
}
check "the font is listed for the user" font_listed

# The settings file, read at the next start: Ctrl+Alt+D in place of Ctrl+Q,
# and a first hot key that names no key, so its default serves.
wine taskkill /f /im dic_velnor.exe >/dev/null 2>&1 || kill -KILL "$APP_PID" 2>/dev/null || true
gone() { ! xwininfo -id "$MAIN" >/dev/null 2>&1; }
wait_for 20 gone || fail "the program did not end"
# An older version's shortcut in the Start Menu's root, and no other (the
# program asks only whether a file is there).
rm -f "${link_files[0]}" "${link_files[1]}"
echo old > "${link_files[2]}"
# An update brings a changed font (one byte more).
printf x >> "$APP_DIR/ISNAVID.FON"
mkdir -p "$settings"
printf '[HotKeys]\r\nLookUp1=Ctrl+Blah\r\nLookUp2=Ctrl+Alt+D\r\n' > "$settings/velnor-dictionary.conf"
# MOD_ALT 1, MOD_CONTROL 2; VK_F12 0x7B.
registrable() { probe try-register "$1" "$2" >/dev/null; }
held() { ! registrable "$@"; }
check "before the start, another program can take Ctrl+Alt+D" registrable 3 0x44
start_program water
check "a first start given a word looks it up" wait_for 15 word_box_is water
check "the changed font replaces the installed one" font_copied
only_root_link() { [[ -e ${link_files[2]} && ! -e ${link_files[0]} && ! -e ${link_files[1]} ]]; }
check "an old shortcut in the Start Menu's root counts as there: none is added" only_root_link
# The balloon was said once: this start's would name Ctrl+Alt+D.
no_second_balloon() { ! wait_for 8 balloon_says "Ctrl+Alt+D"; }
check "a later start shows no balloon" no_second_balloon
check "the hot key of the settings file is the program's" wait_for 10 held 3 0x44
check "Ctrl+Q is left to other programs" registrable 2 0x51
check "a hot key that names no key gives way to its default" held 2 0x7B
xdotool windowactivate --sync "$NOTEPAD" >/dev/null 2>&1 || true
wait_for 10 front_is Notepad || fail "notepad is not in front"
xdotool key --clearmodifiers ctrl+a
xdotool key ctrl+alt+d
check "Ctrl+Alt+D over notepad looks the selected word up" wait_for 15 word_box_is book
second_start_with() { (cd "$APP_DIR" && timeout 30 wine dic_velnor.exe "$@" >>"$WORK/app.log" 2>&1); }
check "a second start given a word ends with status 0" second_start_with house
check "the first looks the second start's word up" wait_for 10 word_box_is house
check "one window after it" one_window
wrong_option() {
  local status=0
  (cd "$APP_DIR" && timeout 30 wine dic_velnor.exe --no-such-option >>"$WORK/app.log" 2>&1) || status=$?
  [[ $status == 2 ]]
}
check "a wrong option ends with status 2" wrong_option
check "and the first is left as it was" word_box_is house

# Preferences, from the translation area's menu: a key pressed in the second
# hot key's box takes effect at once and is saved.
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
wait_for 5 in_front || true
xdotool mousemove --window "$MAIN" 300 40 click 3
sleep 1
xdotool key Down Down Return
if PREFS=$(await_window 15 --name '^velnor Dictionary Preferences$'); then
  xdotool mousemove --window "$PREFS" 200 53 click 1
  check "while a hot-key box records, the hot keys are given back" wait_for 10 registrable 2 0x7B
  xdotool key ctrl+alt+k
  # Leaving the box: the keys are taken again.
  xdotool mousemove --window "$PREFS" 200 87 click 1
  check "the first hot key is taken again once the box is left" wait_for 10 held 2 0x7B
  check "a key changed in Preferences frees the old one at once" registrable 3 0x44
  check "and the new one is the program's" held 3 0x4B
  saved() { tr -d '\r' < "$settings/velnor-dictionary.conf" | grep -qx 'LookUp2=Ctrl+Alt+K'; }
  check "the change is saved to the settings file" wait_for 5 saved
  kept() { grep -q 'LookUp1=Ctrl+Blah' "$settings/velnor-dictionary.conf.bak"; }
  check "the file as it was is kept as .bak" kept
else
  failed=$((failed + 1)); echo "FAILED: the Preferences window opens from the translation area's menu"
fi

wineserver -k 2>/dev/null || true
echo "windows desktop: $passed passed, $failed failed"
((failed == 0))
