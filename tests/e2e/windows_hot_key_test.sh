#!/usr/bin/env bash
# dic_velnor.exe's lookup hot keys under Wine, over programs where a press
# used to go wrong: Alt+W over notepad opens no menu there and captures the
# selected word; a window of PuTTY's class or a console's gets Ctrl+Insert
# alone, never Ctrl+C, and when no text comes the window says that nothing
# was selected.
#   windows_hot_key_test.sh BIN_DIR
# BIN_DIR holds dic_velnor.exe, win_probe.exe, key_log_window.exe, Data.Idx
# and Data.dat; WINEPREFIX names the Wine prefix to use.
set -euo pipefail
BIN=$(realpath "$1")
source "$(dirname "$0")/wine_checks.sh"
source "$(dirname "$0")/desktop.sh" "$BIN/dic_velnor.exe" "$BIN"
cp "$BIN/dic_velnor.exe" "$APP_DIR/dic_velnor.exe"
# Any face does for the font the program installs at its first start.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$APP_DIR/ISNAVID.FON"

wineserver -k 2>/dev/null || true
start_desktop
settings=$(unix_path "$(shell_folder 0x1a)")/velnor-dictionary
rm -rf "$settings"
mkdir -p "$settings"
printf '[HotKeys]\r\nLookUp1=Ctrl+Q\r\nLookUp2=Alt+W\r\n' > "$settings/velnor-dictionary.conf"

word_box_is() { [[ "$(probe word-box)" == "$1" ]]; }
front_is() { [[ "$(probe foreground)" == "$1" ]]; }
await_main() {
  MAIN=$(await_window 60 --name "$MAIN_TITLE") || fail "no main window appeared"
  wait_for 10 is_viewable "$MAIN" || fail "the main window is not shown"
}

(cd "$APP_DIR" && exec wine dic_velnor.exe >>"$WORK/app.log" 2>&1) &
STARTED_PIDS+=("$!")
await_main

# Alt+W over notepad, held as a person holds it: the Alt let go of after
# the press opens no menu there, and the copy keys reach the text.
(cd "$WORK" && exec wine notepad >>"$WORK/notepad.log" 2>&1) &
STARTED_PIDS+=("$!")
NOTEPAD=$(await_window 60 --name 'Notepad') || fail "notepad did not start"
xdotool windowactivate --sync "$NOTEPAD" >/dev/null 2>&1 || true
wait_for 10 front_is Notepad || fail "notepad is not in front"
xdotool type --delay 30 "book"
xdotool key --clearmodifiers ctrl+a
# Alt is let go of first: Wine, unlike Windows, would not open the menu
# once the W let go of reached notepad.
xdotool keydown alt sleep 0.1 keydown w sleep 0.3 keyup alt sleep 0.1 keyup w
check "Alt+W over notepad looks the selected word up" wait_for 15 word_box_is book

# Windows of terminals' classes that copy nothing: each gets Ctrl+Insert
# (0x11 with 0x2D) and never C (0x43); the window says nothing was selected.
tooltip_says() { [[ "$(probe tooltip)" == *"$1"* ]]; }
notice_shown() {  # notice_shown TEXT: the word box's tooltip, the mouse moved over it
  local try
  for try in 1 2 3 4 5; do
    xdotool mousemove --window "$MAIN" 40 12 sleep 0.2 mousemove --window "$MAIN" 44 14
    wait_for 2 tooltip_says "$1" && return 0
    xdotool mousemove --window "$MAIN" 300 100
  done
  echo "the tooltip says: $(probe tooltip)" >&2
  return 1
}
for class in PuTTY ConsoleWindowClass; do
  log=$WORK/$class.keys
  (cd "$WORK" && exec wine "$BIN/key_log_window.exe" "$class" "remote shell $class" \
     "$(winepath -w "$log" 2>/dev/null)" >>"$WORK/probe.log" 2>&1) &
  STARTED_PIDS+=("$!")
  TERMINAL=$(await_window 60 --name "remote shell $class") || fail "the $class window did not appear"
  xdotool windowactivate --sync "$TERMINAL" >/dev/null 2>&1 || true
  wait_for 10 front_is "$class" || fail "the $class window is not in front"
  # A press within a second of the last one's bringing the window forward
  # counts as one made over it.
  sleep 1.5
  xdotool key --clearmodifiers ctrl+q
  got_ctrl_insert() { grep -qx 'down 0x2D' "$log"; }
  no_c() { ! grep -qx 'down 0x43' "$log"; }
  check "a $class window gets Ctrl+Insert" wait_for 10 got_ctrl_insert
  # The window comes forward once the copy's wait is over.
  wait_for 10 front_is TSdicFrm || true
  echo "the $class window got: $(tr '\n' ' ' < "$log")"
  check "and no Ctrl+C" no_c
  # Once: the second window's press would find the first one's notice.
  if [[ $class == PuTTY ]]; then
    check "with no text from it, the window says nothing was selected" \
      notice_shown "nothing was selected"
  fi
  xdotool mousemove --window "$MAIN" 300 100
done

wineserver -k 2>/dev/null || true
echo "windows hot keys: $passed passed, $failed failed"
((failed == 0))
