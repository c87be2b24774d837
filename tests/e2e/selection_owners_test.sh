#!/usr/bin/env bash
# The hot key against selection owners that misbehave or carry much: text
# sent in pieces without end (small ones, and as large as a request takes),
# an owner that never answers, one that dies in the middle of a transfer and
# a selected text of 100 KiB each cost a bounded time and memory and leave
# the earlier word in the box;
# a 20 MiB clipboard is kept and given back byte for byte; the connection
# that holds it, killed, is replaced.  After each, a plain capture works.
#   selection_owners_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/capture_helpers.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
export VELNOR_TIMING=1
# Runaway guards, far above what a capture takes.
MAX_CAPTURE_MS=10000
MAX_PEAK_MIB=200

# start_selection_owner MODE [PATH]: one of selection_owner.py's owners.
start_selection_owner() {
  : >"$WORK/owner.out"
  /usr/bin/python3 "$HERE/selection_owner.py" "$@" >"$WORK/owner.out" 2>>"$WORK/owners.log" &
  OWNER_PID=$!
  STARTED_PIDS+=("$OWNER_PID")
  wait_for 10 grep -q owning "$WORK/owner.out" || fail "selection_owner.py $1 did not start"
  OWNER=$(await_window 10 --name "^owner-$1\$") || fail "selection_owner.py $1 has no window"
  wait_for 10 is_viewable "$OWNER" || fail "selection_owner.py $1 is not on screen"
}

# The word box read through the primary selection, which selecting it
# with the keyboard sets: the clipboard is left alone.
expect_box() {
  xdotool key ctrl+a
  local got
  for _ in $(seq 40); do
    got=$(xclip -o -selection primary 2>/dev/null) && break
    sleep 0.05
  done
  [[ "$got" == "$1" ]] || fail "$2: the word box holds '$got', not '$1'"
}

peak_mib() { awk '/^VmHWM/ {print int($2 / 1024)}' "/proc/$APP_PID/status"; }

# timed_press KEYS: press, and CAPTURE_MS set to the time it took.
timed_press() {
  local start
  start=$(date +%s%N)
  press "$1"
  CAPTURE_MS=$((($(date +%s%N) - start) / 1000000))
  ((CAPTURE_MS < MAX_CAPTURE_MS)) || fail "the capture took $CAPTURE_MS ms"
}

# plain_capture WORD: a Tk entry's word, through its copy keys.
plain_capture() {
  start_owner tk-entry wish "$HERE/tk_entry.tcl" "$1"
  press ctrl+q
  [[ $(last_route) == copy-keys ]] || fail "Tk after $2: route $(last_route), not copy-keys"
  expect_box "$1" "a plain capture after $2"
  stop_owner
  hide_window
}

clipboard_is() { timeout 20 xclip -o -selection clipboard -t UTF8_STRING | cmp -s - "$1"; }

start_desktop
start_program
wait_for_main_window
hide_window
plain_capture abbot "the start"

# A text of 100 KiB, all words: more than a selection the dictionary takes.
head -c $((100 << 10)) < <(yes abbey) | tr '\n' ' ' >"$WORK/long"
earlier=abbot
words=(abase abate abbey abandon abbot)
for owner in endless flood silent dies "text $WORK/long"; do
  # shellcheck disable=SC2086  # the mode and its argument
  start_selection_owner $owner
  mode=${owner%% *}
  activate "$OWNER"
  timed_press ctrl+q
  echo "$mode: capture took $CAPTURE_MS ms by $(last_route), peak $(peak_mib) MiB"
  expect_box "$earlier" "$mode"
  stop_owner
  hide_window
  earlier=${words[0]}
  words=("${words[@]:1}")
  plain_capture "$earlier" "$mode"
done
(($(peak_mib) < MAX_PEAK_MIB)) || fail "peak memory $(peak_mib) MiB"

# 20 MiB of any bytes on the clipboard, more than one X request carries.
head -c $((20 << 20)) /dev/urandom >"$WORK/big"
start_selection_owner file "$WORK/big"
FILE_OWNER=$OWNER_PID
wait_for 10 clipboard_is "$WORK/big" || fail "the owner does not serve the 20 MiB"
for word in abandon abate; do
  start_owner tk-entry wish "$HERE/tk_entry.tcl" "$word"
  timed_press ctrl+q
  echo "20 MiB clipboard: capture took $CAPTURE_MS ms, peak $(peak_mib) MiB"
  [[ $(last_route) == copy-keys ]] || fail "20 MiB: route $(last_route), not copy-keys"
  clipboard_is "$WORK/big" || fail "the 20 MiB clipboard did not come back whole ($word)"
  expect_box "$word" "beside a 20 MiB clipboard"
  stop_owner
  hide_window
done
kill "$FILE_OWNER"
(($(peak_mib) < MAX_PEAK_MIB)) || fail "peak memory $(peak_mib) MiB"

# The clipboard is held by the program's own selection connection: end
# that connection from outside, as a failing one would end.
owner=$(/usr/bin/python3 -c '
from Xlib import display
d = display.Display()
print(d.get_selection_owner(d.intern_atom("CLIPBOARD")).id)')
[[ "$owner" != 0 ]] || fail "nothing holds the restored clipboard"
xprop -id "$owner" WM_CLASS | grep -q '=' && fail "the clipboard is held by a window with a class"
xkill -id "$owner" >/dev/null || fail "xkill"
wait_for 5 sh -c '! xclip -o -selection clipboard -t TARGETS' || fail "the killed connection still holds the clipboard"
plain_capture abbey "its selection connection ended"
kill -0 "$APP_PID" || fail "the program ended with its selection connection"
grep -q 'X connection for selections failed' "$WORK/app.log" || fail "no word of the failed connection"
echo "PASS"
