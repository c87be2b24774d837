#!/usr/bin/env bash
# Word capture on headless sway, timed: ROUNDS captures of a word selected in
# foot, read through data-control and through the route that reads it once
# our window has the focus, and of a word that only the copy keys bring
# (typed by the virtual keyboard).  Then the program's resident memory idle,
# native on Wayland beside the same program as an X11 client of XWayland on
# the same compositor.
#   bench/wayland_capture_timing.sh [ROUNDS]     (from a build in build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
rounds=${1:-20}
source "$here/../tests/e2e/sway_session.sh"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  sway_session_stop
  rm -rf "$SWAY_WORK"
}
trap cleanup EXIT

start_sway --xwayland
start_keyboard "$build/bin/virtual_keyboard"
export QT_QPA_PLATFORM=wayland

start_probe() {  # start_probe NAME [focus]
  local name=$1
  shift
  mkfifo "$SWAY_WORK/$name.in"
  "$build/bin/capture_probe" "$@" <"$SWAY_WORK/$name.in" >"$SWAY_WORK/$name.out" 2>/dev/null &
  PIDS+=($!)
  exec {fd}>"$SWAY_WORK/$name.in"
  eval "PROBE_FD_$name=$fd"
  _sway_poll 10 grep -q '^ready$' "$SWAY_WORK/$name.out"
}
capture() {  # capture NAME: one capture, its line appended to NAME.out
  local name=$1 fd before
  fd=PROBE_FD_$name
  before=$(wc -l <"$SWAY_WORK/$name.out")
  echo go >&"${!fd}"
  _sway_poll 10 sh -c "[ \$(wc -l < '$SWAY_WORK/$name.out') -gt $before ]"
}
report() {  # report NAME ROUTE LABEL
  { grep -P "^$2\t" "$SWAY_WORK/$1.out" || true; } | awk -F'\t' '{print $3}' | sort -n | awk -v label="$3" '
    { v[NR] = $1 } END { printf "%-34s captures %d  median %d ms  max %d ms\n", label, NR, v[int((NR + 1) / 2)], v[NR] }'
}

start_probe main
start_probe focus focus
start_probe copy
# The focus route's first showing creates the window: not part of a hot key.
capture focus

foot -o 'main.font=monospace:size=10' sh -c 'echo the quick brown fox; exec cat' >/dev/null 2>&1 &
PIDS+=($!)
wait_for_app_focus foot
sleep 0.3
words=(quick brown fox)
for ((round = 0; round < rounds; round++)); do
  kbd chord ctrl+shift+r
  kbd type "${words[round % 3]}"
  kbd key Return
  # The selection is in before the hot key, as a user's is.
  _sway_poll 5 sh -c "[ \"\$(wl-paste --primary -n)\" = ${words[round % 3]} ]"
  capture main
  capture focus
  wait_for_app_focus foot
done
# A word selected from code is on no primary selection: only the copy keys
# bring it.  (Once keys reach the field, Qt puts it there: a new field each time.)
for ((round = 0; round < rounds; round++)); do
  "$build/bin/qt_text_field" code river >/dev/null 2>&1 &
  field=$!
  wait_for_app_focus qt_text_field
  sleep 0.3
  capture copy
  kill "$field"
  wait "$field" 2>/dev/null || true
done

report main primary "data-control, primary selection"
report focus primary "our focus, then primary selection"
report copy copy-keys "copy keys (virtual keyboard)"

# Idle memory: the same program, first native, then through XWayland.
if [[ -z "$SWAY_XWAYLAND" ]]; then
  echo "no XWayland: memory not compared"
  exit 0
fi
app=$SWAY_WORK/app
mkdir -p "$app"
cp "$build/bin/dic_velnor" "$app/"
"$build/bin/write_example_dictionary" "$app"
idle_memory() {  # idle_memory LABEL ENVIRONMENT...
  local pid label=$1
  shift
  (cd "$app" && exec env XDG_CONFIG_HOME="$SWAY_WORK/config" XDG_DATA_HOME="$SWAY_WORK/data" \
    DISPLAY="$SWAY_XWAYLAND" "$@" ./dic_velnor) >/dev/null 2>&1 &
  pid=$!
  sleep 4
  awk -v p="$label" '/VmRSS/ {printf "resident memory idle, %-34s %.1f MiB\n", p, $2 / 1024}' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
idle_memory "X11 (XWayland)" QT_QPA_PLATFORM=xcb
idle_memory "Wayland" QT_QPA_PLATFORM=wayland
# Qt's Wayland plugin loads Mesa (EGL) for windows that never use it; shared
# memory buffers alone cost what X11 does.
idle_memory "Wayland, no EGL buffer integration" QT_QPA_PLATFORM=wayland \
  QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
