#!/usr/bin/env bash
# cmake --install into a prefix with a space in it: the layout, the commands
# on PATH finding their folder, the desktop metadata, one menu entry beside
# the user's own, and the installed window started and looking a word up.
#   installed_program_test.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(mktemp -d)/"install root"
PREFIX=$ROOT/usr
mkdir -p "$ROOT"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
PROGRAM_FOLDER=$PREFIX/lib/velnor-dictionary
ENTRY="$PREFIX/share/applications/velnor Dictionary.desktop"

# The desktop test helpers, with the installed program and its dictionary.
source "$HERE/../e2e/desktop.sh" "$PROGRAM_FOLDER/dic_velnor" "$PROGRAM_FOLDER"
trap 'cleanup; rm -rf "$(dirname "$ROOT")"' EXIT
start_desktop

for file in dic_velnor velnor-dict velnor-dict-render Data.Idx Data.dat; do
  [[ -f $PROGRAM_FOLDER/$file ]] || fail "$file is not in the program folder"
done
for command in dic_velnor velnor-dict; do
  [[ $(readlink -f "$PREFIX/bin/$command") == "$PROGRAM_FOLDER/$command" ]] ||
    fail "bin/$command does not lead to the program folder"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/example.velnor.Dictionary.png
  [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "no ${size}-pixel icon"
done

echo "velnor-dict from the PATH, in another folder"
# The built program, reading the dictionary beside it, gives the expected answers.
expected=$("$BUILD/bin/velnor-dict" lookup house absolute zebra)
[[ -n $expected ]] || fail "the built velnor-dict finds nothing"
answer=$(cd / && PATH="$PREFIX/bin:$PATH" velnor-dict lookup house absolute zebra) ||
  fail "the installed velnor-dict failed"
[[ $answer == "$expected" ]] || fail "installed lookup: $answer"
[[ $(PATH="$PREFIX/bin:$PATH" velnor-dict --version) == "$("$BUILD/bin/velnor-dict" --version)" ]] ||
  fail "--version differs"
(cd / && QT_QPA_PLATFORM=offscreen PATH="$PREFIX/bin:$PATH" velnor-dict render house --png "$WORK/house.png" >/dev/null) ||
  fail "velnor-dict render does not find velnor-dict-render"
[[ $(identify -format '%w' "$WORK/house.png") -gt 0 ]] || fail "render wrote no picture"

echo "desktop metadata"
desktop-file-validate "$ENTRY" || fail "the system entry is not valid"
appstreamcli validate --no-net "$PREFIX/share/metainfo/example.velnor.Dictionary.metainfo.xml" >/dev/null ||
  fail "the metainfo is not valid"
# The tree check also finds the entry that the metainfo names.
appstreamcli validate-tree --no-net "$ROOT" >"$WORK/tree.log" 2>&1 ||
  fail "the installed tree is not valid: $(cat "$WORK/tree.log")"

# GLib leaves out entries whose program is not on the PATH.
menu() { PATH="$PREFIX/bin:$PATH" XDG_DATA_DIRS="$PREFIX/share" XDG_DATA_HOME="$HOME/.local/share" "$HERE/menu_entries.py" | grep -F 'velnor Dictionary' || true; }
export HOME=$WORK/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
[[ $(menu) == "velnor Dictionary.desktop	velnor Dictionary	$ENTRY" ]] || fail "menu before the first start: $(menu)"

echo "the installed window, started from the PATH"
DIC_VELNOR=$PREFIX/bin/dic_velnor
start_program
wait_for_main_window
headword=$("$BUILD/bin/velnor-dict" lookup --tsv <<<"Houses" | cut -f3)
[[ -n $headword ]] || fail "no headword for Houses"
xdotool windowactivate --sync "$MAIN"
xdotool type --delay 10 "Houses"
xdotool key Return
wait_for 5 has_focus "$MAIN" || fail "the window lost the focus"
xdotool key ctrl+c
wait_for 5 sh -c "[ \"\$(xclip -o -selection clipboard)\" = '$headword' ]" ||
  fail "the word box holds '$(xclip -o -selection clipboard 2>&1)', not '$headword'"

# Its first start wrote the user's entry, which takes the system entry's place.
USER_ENTRY="$HOME/.local/share/applications/velnor Dictionary.desktop"
[[ -f $USER_ENTRY ]] || fail "no menu entry for the user"
grep -qxF "Exec=\"$PROGRAM_FOLDER/dic_velnor\"" "$USER_ENTRY" || fail "user entry: $(grep ^Exec= "$USER_ENTRY")"
[[ $(menu) == "velnor Dictionary.desktop	velnor Dictionary	$USER_ENTRY" ]] ||
  fail "menu after the first start: $(menu)"
echo "PASS"
