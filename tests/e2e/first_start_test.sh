#!/usr/bin/env bash
# A user's first start in a fresh home: the autostart and menu entries are
# written, the font beside the program is installed and drawn with, and the
# program leaves its start folder.  A second start writes nothing.  A file
# too large for a font is neither read nor installed, and said so once.
#   first_start_test.sh DIC_VELNOR DICTIONARY TEST_FONT
# TEST_FONT is a face named "Iran System Navid" that looks unlike the
# fallback face (a bold one), so that drawing with it shows.
source "$(dirname "$0")/desktop.sh"
TEST_FONT=$3

fresh_home() {
  export HOME=$WORK/$1
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  mkdir -p "$HOME"
  AUTOSTART="$HOME/.config/autostart/velnor Dictionary.desktop"
  MENU="$HOME/.local/share/applications/velnor Dictionary.desktop"
  FONT="$HOME/.local/share/fonts/ISNAVID.FON"
}

exit_program() {
  xdotool mousemove --window "$(tray_icon)" 5 5 click 3
  sleep 0.3
  xdotool key x
  wait_for 10 sh -c "! kill -0 $APP_PID" || fail "Exit did not end the program"
  wait "$APP_PID" || fail "the program ended with status $?"
}

started() {
  start_program
  wait_for_main_window
  wait_for 10 tray_icon || fail "no tray icon"
  [[ $(readlink "/proc/$APP_PID/cwd") == / ]] ||
    fail "the current folder is $(readlink "/proc/$APP_PID/cwd"), not /"
}

# inode, size and modification time: what a rewrite would change.
identity() { stat -c '%i %s %.9Y' "$@"; }

start_desktop
cp "$TEST_FONT" "$APP_DIR/ISNAVID.FON"

echo "first start in a fresh home"
fresh_home home
started
[[ -f $AUTOSTART ]] || fail "no autostart entry"
[[ -f $MENU ]] || fail "no menu entry"
for entry in "$AUTOSTART" "$MENU"; do
  grep -qxF "Exec=\"$APP_DIR/dic_velnor\"" "$entry" || fail "Exec of $entry: $(grep ^Exec= "$entry")"
  grep -qxF "Path=$APP_DIR/" "$entry" || fail "Path of $entry: $(grep ^Path= "$entry")"
  desktop-file-validate "$entry" | grep -v 'looks the same as that of key "Name"' | grep . &&
    fail "$entry is not valid"
done
# The autostart entry is written first.
[[ $(stat -c %.9Y "$AUTOSTART") < $(stat -c %.9Y "$MENU") ||
  $(stat -c %.9Y "$AUTOSTART") == $(stat -c %.9Y "$MENU") ]] || fail "the menu entry was written first"
cmp -s "$TEST_FONT" "$FONT" || fail "the font is not in the user's font folder"
fc-list "Iran System Navid" file | grep -qF "$FONT" ||
  fail "fontconfig does not list the font: $(fc-list 'Iran System Navid' file)"
ink_installed=$(ink_in_translation_area "$MAIN")
before=$(identity "$AUTOSTART" "$MENU" "$FONT")
exit_program

echo "second start in the same home"
sleep 0.05  # so that a rewrite would change the times
started
[[ $(identity "$AUTOSTART" "$MENU" "$FONT") == "$before" ]] || fail "the second start wrote a file again"
[[ $(ink_in_translation_area "$MAIN") == "$ink_installed" ]] || fail "the second start draws differently"
exit_program

echo "first start in another home, without the font beside the program"
rm "$APP_DIR/ISNAVID.FON"
fresh_home other-home
started
[[ -f $AUTOSTART && -f $MENU ]] || fail "no entries in the other home"
[[ ! -e $FONT ]] || fail "a font was installed without one beside the program"
ink_fallback=$(ink_in_translation_area "$MAIN")
# The bold test face leaves more ink than the regular fallback.
((ink_installed > ink_fallback)) ||
  fail "the window did not draw with the installed face ($ink_installed against $ink_fallback)"
exit_program

echo "first start with a 300 MB file by the font's name beside the program"
truncate -s 300M "$APP_DIR/ISNAVID.FON"  # sparse: no disk taken
fresh_home third-home
: >"$WORK/app.log"
started
[[ ! -e $FONT ]] || fail "a 300 MB file was installed as the font"
(($(grep -c "ISNAVID.FON is 300 MB, too large for a font" "$WORK/app.log") == 1)) ||
  fail "the file too large was not reported once: $(cat "$WORK/app.log")"
exit_program
echo "ink: installed face $ink_installed, fallback face $ink_fallback"
echo "PASS"
