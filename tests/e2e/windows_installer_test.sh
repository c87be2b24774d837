#!/usr/bin/env bash
# The Windows installer under Wine, run silently as an administrator would
# roll it out: it puts the programs and the dictionary into the user's own
# programs folder, the two shortcuts where the program looks for them, and
# lists itself under Apps.  Run again while the program runs (it starts at
# login, so it nearly always does), it ends that copy, replaces it and starts
# the new one; its uninstaller, also silent, ends the running copy too and
# takes all of it away.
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
links=("$(shell_folder 11)\\velnor Dictionary.lnk" "$(shell_folder 7)\\velnor Dictionary.lnk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\velnor-dictionary'
rm -rf "$folder_unix"
for link in "${links[@]}"; do rm -f "$(unix_path "$link")"; done

wine "$SETUP" /S
wineserver -w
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
check "the Start Menu and Startup shortcuts start the installed program" links_point_at_it
version_runs() { [[ $(wine "$folder_unix/velnor-dict.exe" --version 2>/dev/null) == velnor-dict* ]]; }
check "the installed velnor-dict runs" version_runs

# The installed program, running on a desktop as after a login; the build's
# own unstripped copy stands for an older version.
wineserver -k 2>/dev/null || true
cp "$folder_unix/dic_velnor.exe" "$WORK/installed.exe"
cp "$BIN/dic_velnor.exe" "$folder_unix/dic_velnor.exe"
start_x_server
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

# The update ends it, so that its files can be replaced, and starts the new one.
timeout 120 wine "$SETUP" /S
check "an update while the program runs replaces it" cmp -s "$WORK/installed.exe" "$folder_unix/dic_velnor.exe"
first_copy_ended() { ! kill -0 "$first_copy" 2>/dev/null; }
check "and ends the running copy" first_copy_ended
check "and starts the new one" wait_for 60 one_copy_running

# The uninstaller copies itself away and runs from there: its first process
# ends at once.  The program still runs: the uninstaller ends it first.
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

echo "windows installer: $passed passed, $failed failed"
((failed == 0))
