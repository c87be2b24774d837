#!/usr/bin/env bash
# Start to window on screen, dic_velnor side by side with a bare Qt 6 window
# of the same size (bench/bare_qt_window.cpp), taking turns after one warm-up
# each, on a private X server with openbox and a tray; timed by
# build/bin/time_to_window as in bench/compare_goldendict.sh.
#   bench/compare_bare_qt.sh [RUNS]      (default 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
for program in dic_velnor bare_qt_window time_to_window; do
  [[ -x "$root/build/bin/$program" ]] ||
    { echo "build first: cmake -S . -B build -G Ninja && cmake --build build" >&2; exit 1; }
done
source "$root/tests/e2e/desktop.sh" "$root/build/bin/dic_velnor" "$root/build/bin"
start_desktop
export HOME=$WORK/home
mkdir -p "$HOME"

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# run_once TITLE_PREFIX COMMAND...: prints the milliseconds to the window.
run_once() {
  local title=$1 ms pid window
  shift
  read -r ms pid window < <("$root/build/bin/time_to_window" "$title" "$@")
  STARTED_PIDS+=("$pid")
  kill "$pid"
  wait_for 5 sh -c "! kill -0 $pid" || kill -9 "$pid"
  echo "$ms"
}
start_velnor() { run_once 'Dictionary (' "$DIC_VELNOR"; }
start_bare() { run_once 'Bare Qt window' "$root/build/bin/bare_qt_window"; }

start_velnor >/dev/null
start_bare >/dev/null
velnor=() bare=()
for ((r = 0; r < runs; r++)); do
  velnor+=("$(start_velnor)")
  bare+=("$(start_bare)")
done
v=$(printf '%s\n' "${velnor[@]}" | median)
b=$(printf '%s\n' "${bare[@]}" | median)
echo "median of $runs runs each, taking turns, after one warm-up; $(nproc) cores"
echo "| dic_velnor | bare Qt 6 window | dic_velnor / bare |"
echo "|---|---|---|"
awk -v v="$v" -v b="$b" 'BEGIN {printf "| %s ms | %s ms | %.2fx |\n", v, b, v / b}'
