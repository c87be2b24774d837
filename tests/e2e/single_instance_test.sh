#!/usr/bin/env bash
# One instance per X display: a second start brings the first back and exits
# 0 whatever its environment, ten starts at once leave one, and a killed
# instance does not block the next start.
source "$(dirname "$0")/desktop.sh"

start_desktop
start_program
wait_for_main_window
first=$APP_PID

# A second start while the first is hidden in the tray shows it and ends.
xdotool windowactivate --sync "$MAIN"
xdotool key Escape
wait_for 5 is_hidden "$MAIN" || fail "Escape did not hide the window"
(cd "$APP_DIR" && timeout 10 "$DIC_VELNOR") || fail "a second start ended with status $?"
wait_for 5 is_viewable "$MAIN" || fail "a second start did not bring the first back"
wait_for 5 has_focus "$MAIN" || fail "the first instance did not get the focus"
[[ "$(program_processes)" == "$first" ]] || fail "instances running: $(program_processes)"

# The rule belongs to the X server, whatever the environment says: without a
# runtime folder, with another spelling of the display, or as if from a
# terminal whose runtime folder belongs to someone else, a start hands over.
other_runtime=$WORK/not-mine
mkdir -p "$other_runtime"
chmod 755 "$other_runtime"
for env in "-u XDG_RUNTIME_DIR" "DISPLAY=$DISPLAY.0" "DISPLAY=unix$DISPLAY" \
  "XDG_RUNTIME_DIR=$other_runtime" "XDG_RUNTIME_DIR=/nonexistent"; do
  # shellcheck disable=SC2086
  (cd "$APP_DIR" && timeout 10 env $env "$DIC_VELNOR") 2>"$WORK/second.err" ||
    fail "a start with $env ended with status $?: $(cat "$WORK/second.err")"
  [[ "$(program_processes)" == "$first" ]] || fail "with $env, instances: $(program_processes)"
done

# Ten starts at the same moment, with the first one gone: exactly one stays.
kill -9 "$first"
wait "$first" 2>/dev/null || true
wait_for 5 sh -c "! xwininfo -id $MAIN" || fail "the killed instance's window stayed"
starts=()
for _ in $(seq 10); do
  (cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
  starts+=($!)
  STARTED_PIDS+=($!)
done
running_starts() {
  local pid count=0
  for pid in "${starts[@]}"; do kill -0 "$pid" 2>/dev/null && count=$((count + 1)); done
  echo "$count"
}
at_most_one_running() { (($(running_starts) <= 1)); }
wait_for 20 at_most_one_running || fail "$(running_starts) instances still running"
ended_ok=0
for pid in "${starts[@]}"; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && ended_ok=$((ended_ok + 1))
  fi
done
((ended_ok == 9)) || fail "$ended_ok of the nine later starts ended with status 0"
[[ $(program_processes | wc -l) -eq 1 ]] || fail "no instance is left running"
wait_for 10 main_window || fail "the remaining instance has no window"
[[ $(xdotool search --name "$MAIN_TITLE" | wc -l) -eq 1 ]] ||
  fail "more than one main window"
echo "PASS"
