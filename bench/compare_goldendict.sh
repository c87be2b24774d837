#!/usr/bin/env bash
# The window side by side with GoldenDict, both started the same way on a
# private X server with openbox and a tray:
#   - time from the start of the process to its window on screen
#     (bench/time_to_window.cpp),
#   - resident memory when idle in the tray (after hiding the window),
#   - and for dic_velnor, Enter to meaning drawn, as the program itself
#     reports it with VELNOR_TIMING set.
#   bench/compare_goldendict.sh [RUNS]      (default 10; one warm-up run first)
# Needs a build (build/bin/dic_velnor and its dictionary) and
# `tools/install-deps.sh --bench` for GoldenDict.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
command -v goldendict >/dev/null || { echo "goldendict is missing: tools/install-deps.sh --bench" >&2; exit 1; }
[[ -x "$root/build/bin/dic_velnor" && -f "$root/build/bin/Data.Idx" && -x "$root/build/bin/time_to_window" ]] ||
  { echo "build first: cmake -S . -B build -G Ninja && cmake --build build" >&2; exit 1; }
source "$root/tests/e2e/desktop.sh" "$root/build/bin/dic_velnor" "$root/build/bin"
start_desktop
export HOME=$WORK/home
mkdir -p "$HOME"

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# run_once TITLE_PREFIX HIDE_KEY COMMAND...: prints "ms_to_window
# rss_shown_kib rss_tray_kib"; HIDE_KEY sends the program's window into the
# tray.
run_once() {
  local title=$1 hide_key=$2
  shift 2
  local ms pid window
  read -r ms pid window < <("$root/build/bin/time_to_window" "$title" "$@")
  STARTED_PIDS+=("$pid")
  sleep 2
  local rss_shown rss_tray
  rss_shown=$(rss_kib "$pid")
  # GoldenDict may replace the window first shown by another of the same
  # title; the visible one is sent to the tray.
  if ! xdotool windowactivate --sync "$window" key "$hide_key" 2>/dev/null; then
    window=$(xdotool search --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[][().*^$\\]/\\&/g')" | head -1)
    [[ -n "$window" ]] && xdotool windowactivate --sync "$window" key "$hide_key" 2>/dev/null || true
  fi
  wait_for 5 is_hidden "$window" || echo "warning: $title did not hide" >&2
  sleep 2
  rss_tray=$(rss_kib "$pid")
  kill "$pid"
  wait_for 5 sh -c "! kill -0 $pid" || kill -9 "$pid"
  echo "$ms $rss_shown $rss_tray"
}

# Medians of column N of the lines on standard input.
column_median() { awk -v n="$1" '{print $n}' | median; }

# The program reads the dictionary beside itself, wherever it is started.
start_velnor() { run_once 'Dictionary (' Escape "$DIC_VELNOR"; }
# Closing GoldenDict's window leaves it in the tray.
start_goldendict() { run_once 'GoldenDict' alt+F4 goldendict; }

# One warm-up each, then the two in turn, so that both meet the same load.
start_velnor >/dev/null
start_goldendict >/dev/null
velnor_runs=()
golden_runs=()
for ((r = 0; r < runs; r++)); do
  velnor_runs+=("$(start_velnor)")
  golden_runs+=("$(start_goldendict)")
done
velnor="x $(for c in 1 2 3; do printf '%s\n' "${velnor_runs[@]}" | column_median "$c"; done | tr '\n' ' ')"
golden="x $(for c in 1 2 3; do printf '%s\n' "${golden_runs[@]}" | column_median "$c"; done | tr '\n' ' ')"

# Enter to meaning drawn, over words spread through the starter dictionary.
VELNOR_TIMING=1 "$DIC_VELNOR" 2>"$WORK/timing.log" &
STARTED_PIDS+=($!)
wait_for_main_window
xdotool windowactivate --sync "$MAIN"
mapfile -t words < <(cut -f1 "$root/data/en-fa.tsv" | grep -E '^[a-z]+$' | awk 'NR % 97 == 1' | head -40)
for word in "${words[@]}"; do
  xdotool key ctrl+a type --delay 0 "$word"
  xdotool key Return
  sleep 0.05
done
sleep 0.3
enter_median=$(awk '/enter-to-drawn/ {print $3}' "$WORK/timing.log" | median)
enter_max=$(awk '/enter-to-drawn/ {print $3}' "$WORK/timing.log" | sort -n | tail -1)
lookups=$(grep -c enter-to-drawn "$WORK/timing.log" || true)

read -r _ v_ms v_shown v_tray <<<"$velnor"
read -r _ g_ms g_shown g_tray <<<"$golden"
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1fx", b / a}'; }
echo
echo "median of $runs runs each, taking turns, after one warm-up; $(nproc) cores; GoldenDict $(dpkg-query -W -f='${Version}' goldendict)"
echo
echo "| what | dic_velnor | GoldenDict | GoldenDict / dic_velnor |"
echo "|---|---|---|---|"
echo "| start to window shown | $v_ms ms | $g_ms ms | $(ratio "$v_ms" "$g_ms") |"
echo "| resident memory, window shown | $(mib "$v_shown") | $(mib "$g_shown") | $(ratio "$v_shown" "$g_shown") |"
echo "| resident memory, idle in the tray | $(mib "$v_tray") | $(mib "$g_tray") | $(ratio "$v_tray" "$g_tray") |"
echo "| Enter to meaning drawn ($lookups lookups) | median $enter_median ms, max $enter_max ms | | |"
