#!/usr/bin/env bash
# The whole program on a headless sway, its hot keys bound as a sway user
# binds them (`bindsym Ctrl+q exec dic_velnor --lookup-selection`, and
# Ctrl+F12): a word selected in a native Qt field, in foot and in a Qt field
# under XWayland is looked up and shown in the word box; a selection of two
# words is kept whole; with nothing selected the help, then the earlier
# word; the copy keys give the user's clipboard back in every format and
# leave an empty one empty; no keys go into foot.  The word box is read as a
# user would: Ctrl+A, Ctrl+C in it (it holds the headword found, so the
# dictionary has the test's words, two-word ones among them).  Skipped
# (status 77) where sway cannot start.
#   wayland_lookup_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY VIRTUAL_KEYBOARD QT_TEXT_FIELD VELNOR_DICT
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
export SWAY_WORK=$WORK/sway
mkdir -p "$SWAY_WORK"
# shellcheck source=sway_session.sh
source "$HERE/sway_session.sh"
KEYBOARD=$3 QT_FIELD=$4 VELNOR_DICT=$5
for tool in foot wl-copy wl-paste python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

# shellcheck source=wayland_helpers.sh
source "$HERE/wayland_helpers.sh"
words_dictionary "$1" "$2" "$VELNOR_DICT"
APP_DIR=$WORK/app
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data VELNOR_TIMING=1
APP_ID="velnor Dictionary"

# --help gives the very lines to bind, with this program's own path.
for key in Ctrl+q Ctrl+F12; do
  "$DIC_VELNOR" --help | grep -qxF "    bindsym $key exec '$DIC_VELNOR' --lookup-selection" ||
    fail "--help gives no bindsym line for $key"
done

# The keys exactly as the user's sway config binds them.
# (What the bound start says goes to a log of its own.)
SWAY_EXTRA_CONFIG="bindsym Ctrl+q exec '$DIC_VELNOR' --lookup-selection 2>>'$WORK/bound.log'
bindsym Ctrl+F12 exec '$DIC_VELNOR' --lookup-selection 2>>'$WORK/bound.log'"
start_sway --xwayland
start_keyboard "$KEYBOARD"
unset QT_QPA_PLATFORM


(cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
APP_PID=$!
PIDS+=("$APP_PID")
wait_for_app_focus "$APP_ID" || abort "the program's window did not come up with the focus"
kbd key Escape
_sway_poll 5 hidden || abort "Escape did not hide the window"


select_in_foot() { kbd chord ctrl+shift+r; kbd type "$1"; kbd key Return; _sway_poll 5 primary_is "$1"; }
foot_with() { launch foot foot -o 'main.font=monospace:size=10' sh -c "echo $1; exec cat"; }
qt_field() { launch qt_text_field "$QT_FIELD" keys "$1" && select_in_qt "$1"; }
foot_search() { foot_with "the quick brown fox" && select_in_foot "$1"; }
x11_field() {
  [[ -n "$SWAY_XWAYLAND" ]] || { echo "skip: no XWayland here"; SKIPPED=1; return 1; }
  launch qt_text_field env DISPLAY="$SWAY_XWAYLAND" QT_QPA_PLATFORM=xcb "$QT_FIELD" keys "$1" &&
    select_in_qt "$1"
}
nothing_in_qt() { launch qt_text_field "$QT_FIELD" keys ""; }
code_in_qt() { launch qt_text_field "$QT_FIELD" code "$1"; }

# press CHORD: the bound key; waits for the look-up and for our window in front.
press() {
  local before
  before=$(lookups)
  kbd chord "$1"
  _sway_poll 10 sh -c "[ \$(grep -c hotkey-to-drawn '$WORK/app.log') -gt $before ]" || {
    fail "$1 looked nothing up"
    return 1
  }
  wait_for_app_focus "$APP_ID" || { fail "$1 did not give the window the focus"; return 1; }
}

hide_window() {
  kbd key Escape
  _sway_poll 5 hidden || fail "Escape did not hide the window"
}

# lookup_case NAME CHORD ROUTE EXPECTED SET_UP...
lookup_case() {
  local name=$1 chord=$2 route=$3 expected=$4 got
  shift 4
  SKIPPED=""
  if ! "$@"; then
    [[ -n "$SKIPPED" ]] || fail "$name: the program in front or its selection could not be set up"
    [[ -n "${OPENED:-}" ]] && close_it "$OPENED"
    return 0
  fi
  if press "$chord"; then
    [[ "$(last_route)" == "$route" ]] || fail "$name: looked up via $(last_route), not $route"
    [[ -z "${CHECK:-}" ]] || "$CHECK" "$name"
    got=$(word_box)
    [[ "$got" == "$expected" ]] || fail "$name: the word box holds '$got', not '$expected'"
    echo "ok: $name ($(last_route) '$got')"
    hide_window
  fi
  close_it "$OPENED"
}

# A user's copy: text and HTML on the clipboard, owned by a Qt program that
# stays open (the clipboard goes with its owner).
user_clipboard() {
  launch qt_text_field "$QT_FIELD" clipboard "user's words" && OWNER=$OPENED && kbd key Shift_L &&
    _sway_poll 10 sh -c "wl-paste --list-types | grep -qx text/html"
}
clipboard_kept() {
  [[ "$(wl-paste -n 2>&1)" == "user's words" ]] || fail "$1: the clipboard's text is $(wl-paste -n 2>&1)"
  [[ "$(wl-paste -n -t text/html 2>&1)" == "<b>user's words</b>" ]] ||
    fail "$1: the clipboard's HTML is $(wl-paste -n -t text/html 2>&1)"
}
clipboard_empty() {
  local types
  if types=$(wl-paste --list-types 2>/dev/null) && [[ -n "$types" ]]; then
    fail "$1: an empty clipboard now offers: $types"
  fi
}
foot_survives() {
  sleep 0.3
  kill -0 "$OPENED" 2>/dev/null || fail "$1: the terminal got Ctrl+C"
}

echo "== bound keys, the word read where it was selected"
# name | key | route | word box after | program in front and selection
lookup_case "nothing selected, empty box: the help" ctrl+q copy-keys "" nothing_in_qt
lookup_case "a native Qt field" ctrl+q primary house qt_field house
lookup_case "two words kept whole" ctrl+F12 primary "ice cream" qt_field "ice cream"
lookup_case "foot's search match" ctrl+q primary fox foot_search fox
lookup_case "two words in foot" ctrl+F12 primary "brown fox" foot_search "brown fox"
lookup_case "nothing selected: the earlier word again" ctrl+q copy-keys "brown fox" nothing_in_qt
lookup_case "a Qt field under XWayland" ctrl+q primary water x11_field water

echo "== the copy keys, the clipboard given back"
if user_clipboard; then
  CHECK=clipboard_kept lookup_case "a word selected from code, the clipboard kept" ctrl+q copy-keys \
    river code_in_qt river
else
  fail "the user's clipboard could not be set"
fi
close_it "${OWNER:-}"
wl-copy --clear
if _sway_poll 5 sh -c "! wl-paste --list-types"; then
  CHECK=clipboard_empty lookup_case "a copy over an empty clipboard" ctrl+F12 copy-keys abbot \
    code_in_qt abbot
else
  fail "the clipboard could not be emptied"
fi

echo "== no keys into a terminal"
CHECK=foot_survives lookup_case "foot with nothing selected" ctrl+q terminal abbot \
  foot_with "nothing selected here"

((failures == 0)) || {
  echo "--- app.log" >&2
  tail -n 30 "$WORK/app.log" >&2
  echo "--- the bound starts" >&2
  tail -n 30 "$WORK/bound.log" >&2 || true
  echo "$failures case(s) failed" >&2
  exit 1
}
echo "all cases passed"
