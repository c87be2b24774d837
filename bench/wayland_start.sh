#!/usr/bin/env bash
# Start to window and idle memory, natively on a headless sway side by side
# with X11 on a private Xvfb with openbox and a tray, taking turns.  The
# window counts as there once the compositor (swaymsg) or the X server
# (xdotool, mapped windows only) lists it, each polled the same way; memory is the resident size
# two seconds after the window appeared.  Medians are printed.
#   bench/wayland_start.sh [RUNS]      (default 10; after a build in build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
for program in dic_velnor write_example_dictionary; do
  [[ -x "$root/build/bin/$program" ]] || { echo "build first: $program" >&2; exit 1; }
done
source "$root/tests/e2e/desktop.sh" "$root/build/bin/dic_velnor" "$root/build/bin/write_example_dictionary"
start_desktop
x_display=$DISPLAY
export SWAY_WORK=$WORK/sway
mkdir -p "$SWAY_WORK"
source "$root/tests/e2e/sway_session.sh"
trap 'sway_session_stop; cleanup' EXIT
start_sway
wayland_display=$WAYLAND_DISPLAY
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

now_ms() { echo $(($(date +%s%N) / 1000000)); }
sway_has_window() { swaymsg -s "$SWAYSOCK" -t get_tree | grep -q '"app_id": "velnor Dictionary"'; }
x_has_window() { DISPLAY=$x_display xdotool search --onlyvisible --name '^Dictionary \(.*\) ver' >/dev/null; }

# run_once x11|wayland: prints "MILLISECONDS KIB".
run_once() {
  local start pid ready
  start=$(now_ms)
  if [[ $1 == x11 ]]; then
    (cd "$APP_DIR" && DISPLAY=$x_display exec "$DIC_VELNOR" >/dev/null 2>&1) &
    ready=x_has_window
  else
    (cd "$APP_DIR" && WAYLAND_DISPLAY=$wayland_display exec "$DIC_VELNOR" >/dev/null 2>&1) &
    ready=sway_has_window
  fi
  pid=$!
  until $ready; do sleep 0.005; done
  local ms=$(($(now_ms) - start))
  sleep 2
  local kib
  kib=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$ms $kib"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

run_once x11 >/dev/null
run_once wayland >/dev/null
: >"$WORK/x11" && : >"$WORK/wayland"
for ((i = 0; i < runs; i++)); do
  run_once x11 >>"$WORK/x11"
  run_once wayland >>"$WORK/wayland"
done
for kind in x11 wayland; do
  echo "$kind: start to window $(cut -d' ' -f1 "$WORK/$kind" | median) ms," \
    "idle resident $(cut -d' ' -f2 "$WORK/$kind" | median) KiB (median of $runs)"
done
