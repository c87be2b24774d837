#!/usr/bin/env bash
# Hot key to meaning drawn on a headless sway, through the whole program: its
# keys bound in sway's config to `dic_velnor --lookup-selection`, a word
# selected in foot, Ctrl+Q pressed ROUNDS times through a virtual keyboard.
# Two figures a press: from the key's arrival in the compositor to the
# meaning drawn (the forwarding start of `dic_velnor --lookup-selection`
# included), and the running instance's own part (VELNOR_TIMING).  sway
# offers data-control, so this is that route; the route that reads the
# selection once our window has the focus is timed by wayland_capture_timing.sh.
#   bench/wayland_hotkey_timing.sh [ROUNDS]     (from a build in build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
rounds=${1:-20}
WORK=$(mktemp -d)
export SWAY_WORK=$WORK/sway
mkdir -p "$SWAY_WORK"
source "$here/../tests/e2e/sway_session.sh"
APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$build/bin/dic_velnor" "$APP_DIR/"
"$build/bin/write_example_dictionary" "$APP_DIR"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sway_session_stop
  rm -rf "$WORK"
}
trap cleanup EXIT

SWAY_EXTRA_CONFIG="bindsym Ctrl+q exec '$APP_DIR/dic_velnor' --lookup-selection"
start_sway
start_keyboard "$build/bin/virtual_keyboard"
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data VELNOR_TIMING=1
APP_ID="velnor Dictionary"

now() { date +%s.%N; }
median_max() {  # median_max LABEL < values
  sort -n | awk -v label="$1" '{ v[NR] = $1 }
    END { printf "%-58s n=%d  median %.1f ms  max %.1f ms\n", label, NR, v[int((NR + 1) / 2)], v[NR] }'
}

# run LABEL: one program, ROUNDS presses over foot.
run() {
  local label=$1
  local log=$WORK/app-$RANDOM.log ends=$WORK/ends-$RANDOM
  : >"$ends"
  (cd "$APP_DIR" && exec "$APP_DIR/dic_velnor" >"$log" 2>&1) &
  local app=$!
  wait_for_app_focus "$APP_ID"
  kbd key Escape
  foot -o 'main.font=monospace:size=10' sh -c 'echo the quick brown fox; exec cat' >/dev/null 2>&1 &
  local term=$!
  wait_for_app_focus foot
  sleep 0.3
  local words=(quick brown fox) round before start drawn
  for ((round = 0; round < rounds; round++)); do
    kbd chord ctrl+shift+r
    kbd type "${words[round % 3]}"
    kbd key Return
    _sway_poll 5 sh -c "[ \"\$(wl-paste --primary -n)\" = ${words[round % 3]} ]"
    before=$(grep -c drawn-at "$log" || true)
    start=$(now)
    kbd chord ctrl+q
    _sway_poll 10 sh -c "[ \$(grep -c drawn-at '$log') -gt $before ]"
    drawn=$(grep drawn-at "$log" | tail -1 | awk '{print $NF}')
    echo "$start $drawn" >>"$ends"
    wait_for_app_focus "$APP_ID"
    kbd key Escape
    wait_for_app_focus foot
  done
  awk '{ printf "%.3f\n", ($2 - $1) * 1000 }' "$ends" | median_max "$label: key to meaning drawn"
  grep hotkey-to-drawn "$log" | awk '{print $3}' | median_max "$label: the instance's part"
  grep hotkey-to-drawn "$log" | awk '{print $NF}' | sort | uniq -c | sed 's/^/  routes: /'
  kill "$term" "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

run "data-control"
