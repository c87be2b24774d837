#!/usr/bin/env bash
# Hot key to meaning drawn, as dic_velnor itself reports it (VELNOR_TIMING),
# over real programs on a private Xvfb with openbox and trayer: through the
# primary selection (a word selected in zenity) and through the copy keys (a
# Tk entry that keeps its selection to itself).  Then the resident memory
# idle in the tray.
#   bench/capture_timing.sh [ROUNDS]     (from a build in build/)
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
rounds=${1:-20}
source "$here/../tests/e2e/desktop.sh" "$build/bin/dic_velnor" "$build/bin/write_example_dictionary"
export VELNOR_TIMING=1

start_desktop
start_program
wait_for_main_window
wait_for 10 tray_icon || fail "no tray icon"

# run_route ROUTE TITLE COMMAND...: ROUNDS captures over the program that
# COMMAND starts, whose window has TITLE.
run_route() {
  local route=$1 title=$2 owner pid before round
  shift 2
  for ((round = 0; round < rounds; round++)); do
    xdotool windowactivate "$MAIN" 2>/dev/null
    wait_for 5 has_focus "$MAIN" && xdotool key Escape
    wait_for 5 is_hidden "$MAIN" || fail "the window did not hide"
    "$@" >/dev/null 2>&1 &
    pid=$!
    STARTED_PIDS+=($pid)
    wait_for 10 xdotool search --onlyvisible --name "$title" || fail "$1 did not start"
    owner=$(xdotool search --onlyvisible --name "$title" | tail -1)
    xdotool windowactivate "$owner" 2>/dev/null
    wait_for 5 has_focus "$owner" || fail "$1 did not get the focus"
    before=$(grep -c "via $route" "$WORK/app.log" || true)
    xdotool key ctrl+q
    wait_for 10 sh -c "[ \$(grep -c 'via $route' '$WORK/app.log') -gt $before ]" ||
      fail "no capture via $route"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
  grep "via $route" "$WORK/app.log" | awk '{print $3}' | sort -n | awk -v route="$route" '
    { v[NR] = $1 } END { printf "%-10s captures %d  median %.1f ms  max %.1f ms\n", route, NR, v[int((NR + 1) / 2)], v[NR] }'
}


run_route primary 'Add a new entry' zenity --entry --title 'Add a new entry' --entry-text abbot
run_route copy-keys tk-entry wish "$here/../tests/e2e/tk_entry.tcl" abbey

xdotool windowactivate "$MAIN" 2>/dev/null
wait_for 5 has_focus "$MAIN" && xdotool key Escape
wait_for 5 is_hidden "$MAIN" || fail "the window did not hide"
sleep 2
echo "resident memory idle in the tray: $(awk '/VmRSS/ {printf "%.1f MiB", $2 / 1024}' /proc/$APP_PID/status)"
