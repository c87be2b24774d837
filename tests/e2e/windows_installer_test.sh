#!/usr/bin/env bash
# The Windows installer under Wine, run silently as an administrator would
# roll it out: it puts the programs and the dictionary into the user's own
# programs folder, the two shortcuts where the program looks for them (the
# Start menu's in Programs, an older version's in the Start Menu's root taken
# away), and lists itself under Apps, starting nothing.  Run again while the
# program runs (it starts at login, so it nearly always does), it ends that
# copy, replaces it and starts the new one; its uninstaller, also silent,
# ends the running copy too and takes all of it away, with the font the
# program installed, and leaves the settings.  Run by hand, its finish page
# starts the program; silently, /START does.
#   windows_installer_test.sh BIN_DIR SETUP_EXE
# BIN_DIR holds dic_velnor.exe, win_probe.exe and the dictionary;
# WINEPREFIX names the private Wine prefix.
set -euo pipefail
BIN=$(realpath "$1")
SETUP=$(realpath "$2")
source "$(dirname "$0")/wine_checks.sh"
source "$(dirname "$0")/desktop.sh" "$BIN/dic_velnor.exe" "$BIN"

local_app_data=$(shell_folder 0x1c)
folder="$local_app_data\\Programs\\velnor Dictionary"
folder_unix=$(unix_path "$folder")
links=("$(shell_folder 2)\\velnor Dictionary.lnk" "$(shell_folder 7)\\velnor Dictionary.lnk")
root_link=$(unix_path "$(shell_folder 11)\\velnor Dictionary.lnk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\velnor-dictionary'
program_key='HKCU\Software\velnor-dictionary'
fonts_key='HKCU\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
user_font=$(unix_path "$local_app_data\\Microsoft\\Windows\\Fonts\\ISNAVID.FON")
settings=$(unix_path "$(shell_folder 0x1a)")/velnor-dictionary/velnor-dictionary.conf
rm -rf "$folder_unix" "$(dirname "$settings")"
rm -f "$user_font" "$root_link"
for link in "${links[@]}"; do rm -f "$(unix_path "$link")"; done
wine reg delete "$program_key" /f >/dev/null 2>&1 || true
wine reg delete "$fonts_key" /v "Iran System Navid" /f >/dev/null 2>&1 || true
# An older version's Start Menu shortcut, in the root.
mkdir -p "$(dirname "$root_link")"
echo old > "$root_link"

wine "$SETUP" /S
# Waits for every Wine process: a program the installer started would
# still run.
started_nothing() { timeout 60 wineserver -w; }
check "a silent first install starts nothing" started_nothing
installed() {
  local file
  for file in dic_velnor.exe velnor-dict.exe Data.Idx Data.dat Uninstall.exe; do
    [[ -s $folder_unix/$file ]] || { echo "missing: $file" >&2; return 1; }
  done
}
check "the programs and the dictionary are in the user's programs folder" installed
listed() { wine reg query "$key" /v UninstallString 2>/dev/null | tr -d '\r' | grep -qi 'Uninstall\.exe'; }
check "it is listed for the user among the installed programs" listed
links_point_at_it() {
  local link target
  for link in "${links[@]}"; do
    target=$(probe link "$link" | head -n 1)
    [[ ${target,,} == "${folder,,}\\dic_velnor.exe" ]] || { echo "$link: '$target'" >&2; return 1; }
  done
}
check "the Start menu's (in Programs) and Startup shortcuts start the installed program" links_point_at_it
root_link_gone() { [[ ! -e $root_link ]]; }
check "an older version's shortcut in the Start Menu's root is taken away" root_link_gone
version_runs() { [[ $(wine "$folder_unix/velnor-dict.exe" --version 2>/dev/null) == velnor-dict* ]]; }
check "the installed velnor-dict runs" version_runs

# The installed program, running on a desktop as after a login; the build's
# own unstripped copy stands for an older version.
wineserver -k 2>/dev/null || true
cp "$folder_unix/dic_velnor.exe" "$WORK/installed.exe"
cp "$BIN/dic_velnor.exe" "$folder_unix/dic_velnor.exe"
# A release that ships the font beside the program: any face will do.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$folder_unix/ISNAVID.FON"
start_desktop --no-tray
# Wine names a process by its program's file name alone.
running_copies() {
  local pid
  for pid in $(pgrep -x dic_velnor.exe || true); do
    grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}
one_copy_running() { [[ $(running_copies | wc -l) == 1 ]] && main_window >/dev/null; }
(cd "$folder_unix" && exec wine dic_velnor.exe >>"$WORK/app.log" 2>&1) &
STARTED_PIDS+=($!)
check "the installed program starts" wait_for 60 one_copy_running
first_copy=$(running_copies)
font_listed() {
  wine reg query "$fonts_key" /v "Iran System Navid" 2>/dev/null | tr -d '\r' | grep -qi 'ISNAVID\.FON$'
}
font_installed() { cmp -s "$folder_unix/ISNAVID.FON" "$user_font" && font_listed; }
check "it installs the font for the user" wait_for 10 font_installed

# The update ends it, so that its files can be replaced, and starts the new one.
timeout 120 wine "$SETUP" /S
check "an update while the program runs replaces it" cmp -s "$WORK/installed.exe" "$folder_unix/dic_velnor.exe"
first_copy_ended() { ! kill -0 "$first_copy" 2>/dev/null; }
check "and ends the running copy" first_copy_ended
check "and starts the new one" wait_for 60 one_copy_running

# The uninstaller copies itself away and runs from there: its first process
# ends at once.  The program still runs: the uninstaller ends it first.
mkdir -p "$(dirname "$settings")"
printf '[HotKeys]\r\nLookUp2=Ctrl+Alt+D\r\n' > "$settings"
cp "$settings" "$WORK/settings.conf"
wine "$folder_unix/Uninstall.exe" /S
none_running() { [[ -z $(running_copies) ]]; }
check "the uninstaller ends the running program" wait_for 30 none_running
wineserver -w
gone() {
  [[ ! -e $folder_unix ]] || return 1
  local link
  for link in "${links[@]}"; do [[ ! -e $(unix_path "$link") ]] || return 1; done
}
check "the uninstaller removes the folder and the shortcuts" wait_for 30 gone
unlisted() { ! wine reg query "$key" >/dev/null 2>&1; }
check "and its listing" unlisted
font_gone() { [[ ! -e $user_font ]] && ! font_listed; }
check "and the font the program installed, file and entry" font_gone
settings_kept() { cmp -s "$WORK/settings.conf" "$settings"; }
check "and leaves the settings" settings_kept

# By hand (its caption ends with a space): Enter takes the first page's Install, then the finish page's
# Finish, its "Start velnor Dictionary" ticked.
setup_window() { find_window --name '^velnor Dictionary Setup *$'; }
(exec wine "$SETUP" >>"$WORK/setup.log" 2>&1) &
STARTED_PIDS+=($!)
click_through() {
  local window
  window=$(await_window 60 --name '^velnor Dictionary Setup *$') || return 1
  for _ in $(seq 60); do
    window=$(setup_window) || return 0
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers Return
    sleep 1
  done
  return 1
}
check "the installer, run by hand, goes through its pages" click_through
check "its finish page starts the program" wait_for 60 one_copy_running
[[ -e $folder_unix/Uninstall.exe ]] && wine "$folder_unix/Uninstall.exe" /S
wait_for 30 none_running || true
wineserver -k || true

# Silently, /START asks for the start.
wine "$SETUP" /S /START
check "a silent install with /START starts the program" wait_for 60 one_copy_running
wine "$folder_unix/Uninstall.exe" /S
check "which its uninstaller ends" wait_for 30 none_running

echo "windows installer: $passed passed, $failed failed"
((failed == 0))
