#!/usr/bin/env bash
# The Windows installer under Wine, run silently as an administrator would
# roll it out: it puts the programs and the dictionary into the user's own
# programs folder, the two shortcuts where the program looks for them, and
# lists itself under Apps; its uninstaller, also silent, takes all of it away.
#   windows_installer_test.sh BIN_DIR SETUP_EXE
# BIN_DIR holds win_probe.exe; WINEPREFIX names the private Wine prefix.
# Needs no X server.
set -euo pipefail
BIN=$(realpath "$1")
SETUP=$(realpath "$2")
source "$(dirname "$0")/wine_checks.sh"
unset DISPLAY WAYLAND_DISPLAY
wait_until() {  # wait_until SECONDS COMMAND...
  local i
  for ((i = 0; i < $1 * 10; i++)); do "${@:2}" && return 0; sleep 0.1; done
  return 1
}

local_app_data=$(probe folder 0x1c)
folder="$local_app_data\\Programs\\velnor Dictionary"
folder_unix=$(unix_path "$folder")
links=("$(probe folder 11)\\velnor Dictionary.lnk" "$(probe folder 7)\\velnor Dictionary.lnk")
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

# The uninstaller copies itself away and runs from there: its first process
# ends at once.
wine "$folder_unix/Uninstall.exe" /S
wineserver -w
gone() {
  [[ ! -e $folder_unix ]] || return 1
  local link
  for link in "${links[@]}"; do [[ ! -e $(unix_path "$link") ]] || return 1; done
}
check "the uninstaller removes the folder and the shortcuts" wait_until 30 gone
unlisted() { ! wine reg query "$key" >/dev/null 2>&1; }
check "and its listing" unlisted

echo "windows installer: $passed passed, $failed failed"
((failed == 0))
