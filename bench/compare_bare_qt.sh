#!/usr/bin/env bash
# Start to window on screen, dic_velnor side by side with a bare Qt 6 window
# of the same size (bench/bare_qt_window.cpp) and with that window holding a
# line edit and a label (bench/text_qt_window.cpp: what showing any text
# costs), taking turns after one warm-up each, on a private X server with
# openbox and a tray; timed by build/bin/time_to_window as in
# bench/compare_goldendict.sh.  Each run's ratio is taken within its turn, so
# that a machine that slows down or speeds up during the runs does not move it.
#   bench/compare_bare_qt.sh [RUNS]      (default 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
for program in dic_velnor bare_qt_window text_qt_window time_to_window; do
  [[ -x "$root/build/bin/$program" ]] ||
    { echo "build first: cmake -S . -B build -G Ninja && cmake --build build" >&2; exit 1; }
done
source "$root/tests/e2e/desktop.sh" "$root/build/bin/dic_velnor" "$root/build/bin"
start_desktop
export HOME=$WORK/home
mkdir -p "$HOME"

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
start_text() { run_once 'Text Qt window' "$root/build/bin/text_qt_window"; }

start_velnor >/dev/null
start_bare >/dev/null
start_text >/dev/null
turns=$WORK/turns
for ((r = 0; r < runs; r++)); do
  echo "$(start_velnor) $(start_bare) $(start_text)" >>"$turns"
done
echo "median of $runs runs each, taking turns, after one warm-up; $(nproc) cores"
echo "| dic_velnor | bare Qt 6 window | Qt 6 window with a line edit and a label | dic_velnor / bare | text window / bare | dic_velnor / text window |"
echo "|---|---|---|---|---|---|"
awk '{v[NR] = $1; b[NR] = $2; t[NR] = $3; vb[NR] = $1 / $2; tb[NR] = $3 / $2; vt[NR] = $1 / $3}
  function median(a, n,   i, j, x) {
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    printf "| %.1f ms | %.1f ms | %.1f ms | %.2fx | %.2fx | %.2fx |\n", median(v, NR), median(b, NR),
      median(t, NR), median(vb, NR), median(tb, NR), median(vt, NR)
  }' "$turns"
