# shellcheck shell=bash
# Helpers for the capture tests, sourced after desktop.sh: programs that
# hold a selection, the hot key pressed as a user does, the word box read.

# start_owner TITLE COMMAND...: starts a program and activates its window.
start_owner() {
  local title=$1
  shift
  "$@" >>"$WORK/owners.log" 2>&1 &
  STARTED_PIDS+=($!)
  OWNER_PID=$!
  OWNER=$(await_window 10 --name "$title") || fail "$title did not start"
  wait_for 10 is_viewable "$OWNER" || fail "$title is not on screen"
  activate "$OWNER"
}

activate() {
  xdotool windowactivate "$1" 2>/dev/null || true
  wait_for 5 has_focus "$1" || fail "window $1 did not get the focus (line ${BASH_LINENO[0]})"
}

stop_owner() {
  kill "$OWNER_PID" 2>/dev/null || true
  wait "$OWNER_PID" 2>/dev/null || true
}

captures() { grep -c 'hotkey-to-drawn' "$WORK/app.log" || true; }

# press KEYS: a hot key, as the user types it; waits for the capture to end
# with the window in front.
press() {
  local before
  before=$(captures)
  xdotool key "$1"
  wait_for 10 sh -c "[ \$(grep -c hotkey-to-drawn '$WORK/app.log') -gt $before ]" ||
    fail "$1 started no capture"
  wait_for 5 is_viewable "$MAIN" || fail "$1 did not show the window"
  wait_for 5 has_focus "$MAIN" || fail "$1 did not give the window the focus"
}

# word_box: copies the word box out as a user would (Ctrl+C in it).
word_box() {
  xdotool key ctrl+a ctrl+c
  local text
  for _ in $(seq 40); do
    text=$(xclip -o -selection clipboard 2>/dev/null) && break
    sleep 0.05
  done
  echo "$text"
}

expect_word() {
  local got
  got=$(word_box)
  [[ "$got" == "$1" ]] || fail "$2: the word box holds '$got', not '$1'"
}

hide_window() {
  activate "$MAIN"
  xdotool key Escape
  wait_for 5 is_hidden "$MAIN" || fail "Escape did not hide the window"
}

last_route() { grep 'hotkey-to-drawn' "$WORK/app.log" | tail -1 | awk '{print $NF}'; }
