#!/usr/bin/env bash
# Word capture on headless sway, over real programs: a native Qt field, foot,
# and a Qt field under XWayland; through data-control's primary selection,
# the copy keys typed by a virtual keyboard (the user's clipboard put back in
# every format, or left empty), never into a terminal; and the route that
# reads the selection once our window has the focus.  Skipped, with a
# message, where sway cannot start.
#   wayland_capture_test.sh CAPTURE_PROBE VIRTUAL_KEYBOARD QT_TEXT_FIELD
set -euo pipefail
PROBE=$1 KEYBOARD=$2 QT_FIELD=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sway_session.sh"
for tool in foot wl-copy wl-paste python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sway_session_stop
  [[ -n "${KEEP_WORK:-}" ]] && echo "kept: $SWAY_WORK" >&2 || rm -rf "$SWAY_WORK"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

start_sway --xwayland
start_keyboard "$KEYBOARD"
export QT_QPA_PLATFORM=wayland

# start_probe NAME [focus]: a capture probe fed through a FIFO.
start_probe() {
  local name=$1
  shift
  mkfifo "$SWAY_WORK/$name.in"
  "$PROBE" "$@" <"$SWAY_WORK/$name.in" >"$SWAY_WORK/$name.out" 2>"$SWAY_WORK/$name.log" &
  PIDS+=($!)
  exec {fd}>"$SWAY_WORK/$name.in"
  eval "PROBE_FD_$name=$fd"
  _sway_poll 10 grep -q '^ready$' "$SWAY_WORK/$name.out" || {
    cat "$SWAY_WORK/$name.log" >&2
    echo "FAIL: the capture probe did not start" >&2
    exit 1
  }
}

# capture NAME: one capture by that probe; sets ROUTE, TEXT and MS.
capture() {
  local name=$1 fd before
  fd=PROBE_FD_$name
  before=$(wc -l <"$SWAY_WORK/$name.out")
  echo go >&"${!fd}"
  _sway_poll 10 sh -c "[ \$(wc -l < '$SWAY_WORK/$name.out') -gt $before ]" || {
    cat "$SWAY_WORK/$name.log" >&2
    echo "FAIL: no capture from the probe" >&2
    exit 1
  }
  IFS=$'\t' read -r ROUTE TEXT MS < <(tail -n 1 "$SWAY_WORK/$name.out")
}

# launch APP_ID COMMAND...: starts a program and waits for its window to
# have the focus; sets OPENED to its PID.
launch() {
  local app_id=$1
  shift
  "$@" >>"$SWAY_WORK/programs.log" 2>&1 &
  OPENED=$!
  PIDS+=($OPENED)
  wait_for_app_focus "$app_id" || {
    echo "$app_id did not get the focus (focused: $(focused_app_id))" >&2
    return 1
  }
  sleep 0.2  # the program takes the keyboard focus it was given
}
close_it() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# Selections made the way a user makes them.
# The selection is in before the hot key, as a user's is.
primary_is() { [[ "$(wl-paste --primary -n 2>/dev/null)" == "$1" ]]; }
select_in_qt() { kbd key End; kbd chord shift+Home; _sway_poll 5 primary_is "$1"; }
select_in_foot() { kbd chord ctrl+shift+r; kbd type "$1"; kbd key Return; _sway_poll 5 primary_is "$1"; }
foot_with() { launch foot foot -o 'main.font=monospace:size=10' sh -c "echo $1; exec cat"; }

# set_up CASE COMMAND...: a case's programs and selection; false when they
# are not there (a failure, unless the case was skipped).
set_up() {
  local name=$1
  shift
  SKIPPED=""
  "$@" && return 0
  [[ -n "$SKIPPED" ]] || fail "$name: the programs or the selection could not be set up"
  return 1
}

# expect CASE ROUTE TEXT
expect() {
  if [[ "$ROUTE" != "$2" || "$TEXT" != "$3" ]]; then
    fail "$1: got $ROUTE '$TEXT', expected $2 '$3'"
  else
    echo "ok: $1 ($ROUTE '$TEXT', $MS ms)"
  fi
}

start_probe main

echo "== the word selected, read through data-control"
# Each case: a program holding text, selected by the user, then a capture.
selected_case() {
  local name=$1 expected=$2
  shift 2
  set_up "$name" "$@" || return 0
  capture main
  expect "$name" primary "$expected"
  close_it "$OPENED"
}
qt_field() { launch qt_text_field "$QT_FIELD" keys "$1" && select_in_qt "$1"; }
foot_search() { foot_with "the quick brown fox" && select_in_foot "$1"; }
x11_field() {
  [[ -n "$SWAY_XWAYLAND" ]] || { echo "skip: no XWayland here"; SKIPPED=1; return 1; }
  launch qt_text_field env DISPLAY="$SWAY_XWAYLAND" QT_QPA_PLATFORM=xcb "$QT_FIELD" keys "$1" &&
    select_in_qt "$1"
}
selected_case "a native Qt field" house qt_field house
selected_case "two words in a Qt field, kept whole" "ice cream" qt_field "ice cream"
selected_case "foot's search match" fox foot_search fox
selected_case "two words in foot" "brown fox" foot_search "brown fox"
selected_case "a Qt field under XWayland" water x11_field water

echo "== the copy keys, the user's clipboard given back"
# A program owning the clipboard in two formats, as a user's copy leaves it.
set_up "the user's clipboard" launch qt_text_field "$QT_FIELD" clipboard "user's words" &&
  kbd key Shift_L
_sway_poll 10 sh -c "wl-paste --list-types | grep -qx text/html" || fail "the clipboard was not set"

copy_case() {  # copy_case NAME FIELD_MODE FIELD_TEXT EXPECTED_TEXT
  local name=$1
  set_up "$name" launch qt_text_field "$QT_FIELD" "$2" "$3" || return 0
  capture main
  expect "$name" copy-keys "$4"
  close_it "$OPENED"
}
copy_case "a word selected from code, not on the primary selection" code river river
copy_case "nothing selected in the field" keys "" -
# The primary selection another program made is not the word in this one.
if set_up "a selection in foot" foot_search fox; then
  kept=$OPENED
  copy_case "a word selected from code, foot's selection left behind" code river river
  close_it "$kept"
fi
[[ "$(wl-paste -n)" == "user's words" ]] || fail "the clipboard's text is $(wl-paste -n 2>&1)"
[[ "$(wl-paste -n -t text/html)" == "<b>user's words</b>" ]] ||
  fail "the clipboard's HTML is $(wl-paste -n -t text/html 2>&1)"
echo "ok: the clipboard holds the user's text and HTML again"

wl-copy --clear
_sway_poll 5 sh -c "! wl-paste --list-types" || fail "the clipboard could not be emptied"
copy_case "a copy over an empty clipboard" code river river
if types=$(wl-paste --list-types 2>/dev/null) && [[ -n "$types" ]]; then
  fail "an empty clipboard now offers: $types"
else
  echo "ok: an empty clipboard is left empty"
fi

echo "== no keys into a terminal"
# foot runs cat: Ctrl+C would end it, and foot with it.
if set_up "a terminal" foot_with "nothing selected here"; then
  capture main
  expect "a terminal selecting nothing" terminal -
  sleep 0.3
  kill -0 "$OPENED" 2>/dev/null || fail "the terminal got Ctrl+C"
  close_it "$OPENED"
fi

echo "== the selection read once our window has the focus"
start_probe focus focus
focus_case() {
  local name=$1 expected=$2
  shift 2
  set_up "$name" "$@" || return 0
  capture focus
  expect "$name (our focus)" primary "$expected"
  close_it "$OPENED"
}
focus_case "a native Qt field" house qt_field house
focus_case "foot's search match" fox foot_search fox
focus_case "two words in foot" "brown fox" foot_search "brown fox"

((failures == 0)) || { echo "$failures case(s) failed" >&2; exit 1; }
echo "all cases passed"
