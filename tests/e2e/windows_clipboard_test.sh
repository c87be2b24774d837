#!/usr/bin/env bash
# The user's clipboard across a capture, under Wine, against programs that
# make keeping it hard: a metafile comes back byte for byte; a listener that
# keeps the clipboard open after each change, whether it holds it while the
# clipboard is read or while it is put back, leaves it whole, as does a copy
# that lands after the copy keys' wait; and an owner
# that renders its text only when asked and answers nothing neither freezes
# the program nor locks the clipboard.
#   windows_clipboard_test.sh BIN_DIR
# BIN_DIR holds dic_velnor.exe, win_probe.exe, clipboard_probe.exe, Data.Idx
# and Data.dat; WINEPREFIX names the Wine prefix to use.
set -euo pipefail
BIN=$(realpath "$1")
source "$(dirname "$0")/wine_checks.sh"
source "$(dirname "$0")/desktop.sh" "$BIN/dic_velnor.exe" "$BIN"
cp "$BIN/dic_velnor.exe" "$APP_DIR/dic_velnor.exe"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$APP_DIR/ISNAVID.FON"

wineserver -k 2>/dev/null || true
start_desktop
# No settings file: the default hot keys, Ctrl+Q among them.
rm -rf "$(unix_path "$(shell_folder 0x1a)")/velnor-dictionary"
(cd "$APP_DIR" && exec wine dic_velnor.exe >>"$WORK/app.log" 2>&1) &
STARTED_PIDS+=("$!")
MAIN=$(await_window 60 --name "$MAIN_TITLE") || fail "no main window appeared"
wait_for 10 is_viewable "$MAIN" || fail "the main window is not shown"

clip() { wine "$BIN/clipboard_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
# start_owner NAME ARGUMENTS...: a clipboard owner or listener in the
# background, once it says it is ready.
start_owner() {
  local name=$1
  shift
  (exec wine "$BIN/clipboard_probe.exe" "$@" >"$WORK/$name.log" 2>&1) &
  STARTED_PIDS+=("$!")
  eval "${name}_pid=$!"
  wait_for 20 grep -q ready "$WORK/$name.log" || fail "clipboard_probe $* is not ready"
}
word_box_is() { [[ "$(probe word-box)" == "$1" ]]; }
front_is() { [[ "$(probe foreground)" == "$1" ]]; }

(cd "$WORK" && exec wine notepad >>"$WORK/notepad.log" 2>&1) &
STARTED_PIDS+=("$!")
NOTEPAD=$(await_window 60 --name 'Notepad') || fail "notepad did not start"
xdotool windowactivate --sync "$NOTEPAD" >/dev/null 2>&1 || true
wait_for 10 front_is Notepad || fail "notepad is not in front"
xdotool type --delay 30 "book"
hide_window() {
  xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
  xdotool key Escape
  wait_for 10 is_hidden "$MAIN" || fail "Escape does not hide the window"
}
# Ctrl+Q over notepad with its word selected, the window hidden first (a
# press while it is shown counts as one over it).
press_over_notepad() {
  is_viewable "$MAIN" && hide_window
  xdotool windowactivate --sync "$NOTEPAD" >/dev/null 2>&1 || true
  wait_for 10 front_is Notepad || fail "notepad is not in front"
  xdotool key --clearmodifiers ctrl+a
  xdotool key ctrl+q
}

# An enhanced metafile, and the picture Windows derives from it.
clip emf-set
metafile=$(clip emf-bits)
[[ -n $metafile ]] || fail "no metafile on the clipboard"
press_over_notepad
check "the word is captured over a metafile" wait_for 15 word_box_is book
metafile_back() { [[ "$(clip emf-bits)" == "$metafile" ]]; }
check "the metafile comes back byte for byte" wait_for 5 metafile_back
check "what is put back is marked as not for clipboard history" clip marked

# A listener that keeps the clipboard open 1.6 s after each change: it
# holds it when the copy keys have been tried and the clipboard is put back.
clip fill
whole=$(clip dump)
(($(wc -l <<< "$whole") >= 11)) || fail "the probe put only $(wc -l <<< "$whole") formats on the clipboard"
start_owner late_holder hold 1600 20
press_over_notepad
wait_for 10 is_viewable "$MAIN" || true
clipboard_whole() { [[ "$(clip dump)" == "$whole" ]]; }
check "a clipboard held while it is put back comes back whole" wait_for 10 clipboard_whole
kill "$late_holder_pid" 2>/dev/null || true
wait "$late_holder_pid" 2>/dev/null || true

# One that holds it 1 s after the user's own copy, while the capture would
# save it.
start_owner holder hold 1000 20
clip fill
press_over_notepad
check "a clipboard held while it is saved comes back whole" wait_for 10 clipboard_whole
kill "$holder_pid" 2>/dev/null || true
wait "$holder_pid" 2>/dev/null || true

# Nothing selected, and a copy that lands after the copy keys' wait: it is
# undone once it comes.
start_owner late late 1800 20
is_viewable "$MAIN" && hide_window
xdotool windowactivate --sync "$NOTEPAD" >/dev/null 2>&1 || true
wait_for 10 front_is Notepad || fail "notepad is not in front"
xdotool key --clearmodifiers End
sleep 0.3
xdotool key ctrl+q
wait_for 10 grep -q copied "$WORK/late.log" || fail "the late copy never came"
sleep 0.5
check "a copy that lands late is undone" wait_for 5 clipboard_whole
kill "$late_pid" 2>/dev/null || true
wait "$late_pid" 2>/dev/null || true

# An owner whose text is rendered only when asked, and which answers nothing.
hide_window
start_owner hung hang 60
press_over_notepad
check "a capture over a hung clipboard owner ends within 10 s" wait_for 10 is_viewable "$MAIN"
clipboard_free() { clip free; }
check "and the clipboard is free afterwards" wait_for 3 clipboard_free
kill "$hung_pid" 2>/dev/null || true

wineserver -k 2>/dev/null || true
echo "windows clipboard: $passed passed, $failed failed"
((failed == 0))
