#!/usr/bin/env bash
# The user's settings at work on a real X server: a hot key changed in the
# settings file is the one claimed (and the old one is free for other
# programs); a key recorded in the Preferences window replaces the old one at
# once; a dictionary folder made by velnor-dict import, chosen there, is the
# one looked up in.
#   preferences_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY VELNOR_DICT
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/capture_helpers.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
VELNOR_DICT=$3
export VELNOR_TIMING=1

SETTINGS=$XDG_CONFIG_HOME/velnor-dictionary/velnor-dictionary.conf

# free KEYS KEYSYM / held KEYS KEYSYM: whether another X client may grab it now.
free() { "$HERE/try_grab_key.py" "$1" "$2" >/dev/null 2>&1; }
held() { ! free "$@"; }

mkdir -p "$(dirname "$SETTINGS")"
printf '[HotKeys]\nLookUp2=Ctrl+Alt+D\n' >"$SETTINGS"
cp "$SETTINGS" "$WORK/settings-before"

start_desktop
start_program
wait_for_main_window
wait_for 10 held ctrl+alt d || fail "Ctrl+Alt+D of the settings file was not claimed"
held ctrl F12 || fail "Ctrl+F12 (LookUp1's default) was not claimed"
free ctrl q || fail "Ctrl+Q is still held though LookUp2 is Ctrl+Alt+D"
grep -q 'in use\|dic_velnor: .*conf' "$WORK/app.log" && fail "unexpected messages: $(cat "$WORK/app.log")"

# Another program takes Ctrl+Q; ours still captures with Ctrl+Alt+D.
"$HERE/grab_hot_key.py" q >"$WORK/grab.log" 2>&1 &
STARTED_PIDS+=($!)
wait_for 5 grep -q grabbed "$WORK/grab.log" || fail "the other program could not grab Ctrl+Q"
start_owner 'Add a new entry' zenity --entry --title 'Add a new entry' --entry-text abbey
press ctrl+alt+d
expect_word abbey "zenity, Ctrl+Alt+D"
cmp -s "$SETTINGS" "$WORK/settings-before" || fail "starting changed the settings file"

# The Preferences window, from the translation area's context menu.
activate "$MAIN"
xdotool mousemove --window "$MAIN" 280 40 click 3
sleep 0.5
xdotool key r
PREFS=$(await_window 10 --name '^velnor Dictionary Preferences$') || fail "no Preferences window"
activate "$PREFS"

# Recording the second hot key anew: first hot key, its Off, second hot key.
xdotool key Tab Tab space
sleep 0.3
xdotool key ctrl+alt+k
wait_for 5 held ctrl+alt k || fail "the recorded Ctrl+Alt+K was not claimed"
free ctrl+alt d || fail "Ctrl+Alt+D is still held after Ctrl+Alt+K replaced it"
held ctrl F12 || fail "Ctrl+F12 was given up"
grep -qx 'LookUp2=Ctrl+Alt+K' "$SETTINGS" || fail "not saved: $(cat "$SETTINGS")"
grep -qx 'LookUp1=Ctrl+F12' "$SETTINGS" || fail "LookUp1 not saved: $(cat "$SETTINGS")"
cmp -s "$SETTINGS.bak" "$WORK/settings-before" || fail "the user's old file was not kept as .bak"

# Turning the first off frees it.
xdotool key shift+Tab space
wait_for 5 free ctrl F12 || fail "Ctrl+F12 is still held after Off"
grep -qx 'LookUp1=' "$SETTINGS" || fail "Off not saved: $(cat "$SETTINGS")"

# A folder without a dictionary is refused; one made by import is taken.
mkdir -p "$WORK/import" "$WORK/empty"
printf 'zyzzyva\n  \xda\xa9\xd8\xaa\xd8\xa7\xd8\xa8\n' >"$WORK/import/x.dict"
printf 'zyzzyva\tA\t%s\n' "$(python3 -c 'import sys; n=int(sys.argv[1]); d="ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"; print(d[n] if n < 64 else d[n//64]+d[n%64])' "$(stat -c %s "$WORK/import/x.dict")")" \
  >"$WORK/import/x.index"
"$VELNOR_DICT" import "$WORK/import/x.index" "$WORK/imported" >"$WORK/import.log" 2>&1 ||
  fail "velnor-dict import failed: $(cat "$WORK/import.log")"
activate "$PREFS"
xdotool key alt+d ctrl+a
xdotool type --delay 5 "$WORK/empty"
xdotool key Return
sleep 0.5
grep -q "$WORK/empty" "$SETTINGS" && fail "a folder without a dictionary was saved"
xdotool key alt+d ctrl+a
xdotool type --delay 5 "$WORK/imported"
xdotool key Return
wait_for 5 grep -qx "Folder=$WORK/imported" "$SETTINGS" || fail "the folder was not saved: $(cat "$SETTINGS")"

activate "$MAIN"
xdotool key ctrl+a
xdotool type --delay 10 zyzzyva
xdotool key Return
sleep 0.3
expect_word zyzzyva "a word only the imported dictionary has"

# The next start reads what was saved, with nothing to report.
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
: >"$WORK/app.log"
start_program
wait_for_main_window
wait_for 10 held ctrl+alt k || fail "the next start did not claim Ctrl+Alt+K"
free ctrl F12 || fail "the next start claimed Ctrl+F12, which is off"
[[ -s "$WORK/app.log" ]] && fail "the next start reported: $(cat "$WORK/app.log")"
echo "preferences test passed"
