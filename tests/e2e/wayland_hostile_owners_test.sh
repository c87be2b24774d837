#!/usr/bin/env bash
# The bound key on headless sway against data-control owners that misbehave
# or carry much, of the primary selection (read for the word) and of the
# clipboard (kept and given back around the copy keys): writing without
# end, never closing, 1 GiB, 10,000 types, dying mid-way, and a plain one.
# (The types have names of three letters: a list of 10,000 longer names
# makes Debian 12's sway drop the clients it hands them to, our window's
# among them; wayland_restart_test.sh has the program come back after it.)
# Each look-up comes back within a bounded time, with the word the owner
# offers or else the one the copy keys fetch; the clipboard is given back
# within bounds; then a plain capture works; the program's peak memory
# stays small.  Skipped (status 77) where sway cannot start.
#   wayland_hostile_owners_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY VIRTUAL_KEYBOARD
#                                  QT_TEXT_FIELD VELNOR_DICT DATA_CONTROL_OWNER
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
export SWAY_WORK=$WORK/sway
mkdir -p "$SWAY_WORK"
# shellcheck source=sway_session.sh
source "$HERE/sway_session.sh"
KEYBOARD=$3 QT_FIELD=$4 VELNOR_DICT=$5 OWNER_TOOL=$6
for tool in wl-copy wl-paste python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
# shellcheck source=wayland_helpers.sh
source "$HERE/wayland_helpers.sh"
# Copies of the program started again have PIDs of their own.
trap 'for pid in $(pgrep -xf "$DIC_VELNOR" || true); do kill -9 "$pid" 2>/dev/null || true; done; cleanup' EXIT
words_dictionary "$1" "$2" "$VELNOR_DICT"
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data VELNOR_TIMING=1
APP_ID="velnor Dictionary"
# Runaway guards, far above what a look-up takes.
MAX_LOOKUP_S=10
MAX_PEAK_MIB=200
# The most types a kept clipboard offers again: far fewer than 10,000.
MAX_KEPT_TYPES=200

# Every copy of the program logs to one file: a copy started again, or by
# the key when none runs, counts its look-ups there too.
SWAY_EXTRA_CONFIG="bindsym Ctrl+q exec '$DIC_VELNOR' --lookup-selection 2>>'$WORK/app.log'"
start_sway
start_keyboard "$KEYBOARD"
unset QT_QPA_PLATFORM

# The running copy's peak memory; the highest seen is kept in PEAK_MIB.
PEAK_MIB=0
peak_mib() {
  local pid mib=0
  for pid in $(pgrep -xf "$DIC_VELNOR" || true); do
    mib=$(awk '/^VmHWM/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null || echo 0)
    ((mib > PEAK_MIB)) && PEAK_MIB=$mib
  done
  echo "$mib"
}

(cd "$WORK/app" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
APP_PID=$!
PIDS+=("$APP_PID")
wait_for_app_focus "$APP_ID" || abort "the program's window did not come up with the focus"
kbd key Escape
_sway_poll 5 hidden || abort "Escape did not hide the window"


# start_owner SELECTION MODE [TEXT]: one of data_control_owner's owners;
# sets OWNER.
start_owner() {
  : >"$WORK/owner.out"
  "$OWNER_TOOL" "$@" >"$WORK/owner.out" 2>>"$WORK/owners.log" &
  OWNER=$!
  PIDS+=("$OWNER")
  _sway_poll 10 grep -qx ready "$WORK/owner.out" || { fail "owner $1 $2 did not start"; return 1; }
}

# press: the bound key; LOOKUP_MS the time until the look-up is drawn.
press() {
  local before start
  before=$(lookups)
  start=$(date +%s%N)
  kbd chord ctrl+q
  _sway_poll "$MAX_LOOKUP_S" sh -c "[ \$(grep -c hotkey-to-drawn '$WORK/app.log') -gt $before ]" || {
    fail "$CASE: nothing looked up within $MAX_LOOKUP_S s"
    return 1
  }
  LOOKUP_MS=$((($(date +%s%N) - start) / 1000000))
  wait_for_app_focus "$APP_ID" || { fail "$CASE: the window did not get the focus"; return 1; }
}

hide_window() {
  kbd key Escape
  _sway_poll 5 hidden || fail "$CASE: Escape did not hide the window"
}

# expect_lookup ROUTE WORD: the last look-up's route and the word box.
expect_lookup() {
  local got
  [[ "$(last_route)" == "$1" ]] || fail "$CASE: looked up via $(last_route), not $1"
  got=$(word_box)
  [[ "$got" == "$2" ]] || fail "$CASE: the word box holds '$got', not '$2'"
  echo "ok: $CASE ($(last_route) '$got', $LOOKUP_MS ms, peak $(peak_mib) MiB)"
  ((PEAK_MIB < MAX_PEAK_MIB)) || fail "$CASE: the program's peak memory is $PEAK_MIB MiB"
}

# What the clipboard holds once the copy keys are done with it.
clipboard_empty() {
  local types
  if types=$(wl-paste --list-types 2>/dev/null) && [[ -n "$types" ]]; then
    fail "$CASE: the clipboard given back offers $(wc -l <<<"$types") types, not none"
  fi
}
clipboard_house() {
  local types
  types=$(wl-paste --list-types 2>/dev/null | wc -l)
  ((types > 0 && types <= MAX_KEPT_TYPES)) || fail "$CASE: the clipboard given back offers $types types"
  [[ "$(wl-paste -n -t text/plain 2>&1)" == house ]] ||
    fail "$CASE: the clipboard given back holds '$(wl-paste -n -t text/plain 2>&1 | head -c 80)'"
}

# hostile_case SELECTION MODE ROUTE WORD [CLIPBOARD_CHECK]: a Qt field in
# front with "river" selected from code (only its copy keys fetch it), the
# owner holding SELECTION, the bound key; then, the owner gone, a plain
# capture.
hostile_case() {
  local selection=$1 mode=$2 route=$3 word=$4 check=${5:-}
  CASE="$selection $mode"
  if ! launch qt_text_field "$QT_FIELD" code river || ! start_owner "$selection" "$mode"; then
    fail "$CASE: the field or the owner could not be set up"
  elif press; then
    # Before the word box is read: reading it uses the clipboard.
    [[ -z "$check" ]] || "$check"
    expect_lookup "$route" "$word"
    hide_window
  fi
  close_it "${OPENED:-}"
  close_it "$OWNER"
  CASE="a plain capture after $selection $mode"
  if launch qt_text_field "$QT_FIELD" keys ice && select_in_qt ice; then
    press && expect_lookup primary ice && hide_window
  else
    fail "$CASE: the field could not be set up"
  fi
  close_it "${OPENED:-}"
  wl-copy --clear
}

echo "== the primary selection, read for the word"
# selection | mode | route | word box | the clipboard after
hostile_case primary normal primary house
hostile_case primary forever copy-keys river
hostile_case primary never-closes copy-keys river
hostile_case primary gigabyte copy-keys river
hostile_case primary short-types primary house
hostile_case primary dies copy-keys river

echo "== the clipboard, kept and given back around the copy keys"
hostile_case clipboard normal copy-keys river clipboard_house
hostile_case clipboard forever copy-keys river clipboard_empty
hostile_case clipboard never-closes copy-keys river clipboard_empty
hostile_case clipboard gigabyte copy-keys river clipboard_empty
hostile_case clipboard short-types copy-keys river clipboard_house
hostile_case clipboard dies copy-keys river clipboard_empty

echo "== a clipboard of 100 KiB, given back whole twice: the second time from our own copy"
head -c $((100 << 10)) < <(yes house | tr '\n' ' ') >"$WORK/long"
CASE="100 KiB clipboard"
start_owner clipboard normal "$(cat "$WORK/long")" || true
for time in first second; do
  CASE="100 KiB clipboard, $time look-up"
  if launch qt_text_field "$QT_FIELD" code river && press; then
    if wl-paste -n -t text/plain | cmp -s - "$WORK/long"; then
      echo "ok: $CASE (given back whole, $LOOKUP_MS ms)"
    else
      fail "$CASE: the clipboard given back holds $(wl-paste -n -t text/plain | wc -c) bytes"
    fi
    # (The word box is not read: reading it copies, replacing the clipboard.)
    [[ "$(last_route)" == copy-keys ]] || fail "$CASE: looked up via $(last_route), not copy-keys"
    hide_window
  fi
  close_it "${OPENED:-}"
done
close_it "$OWNER"

peak_mib >/dev/null
echo "peak memory of the program: $PEAK_MIB MiB"
((PEAK_MIB < MAX_PEAK_MIB)) || fail "the program's peak memory is $PEAK_MIB MiB"
pgrep -xf "$DIC_VELNOR" >/dev/null || fail "the program is not running at the end"

((failures == 0)) || {
  echo "--- app.log" >&2
  tail -n 30 "$WORK/app.log" >&2
  echo "--- the bound starts" >&2
  tail -n 30 "$WORK/bound.log" >&2 || true
  echo "$failures case(s) failed" >&2
  exit 1
}
echo "all cases passed"
