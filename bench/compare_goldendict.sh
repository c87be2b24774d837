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
  xdotool windowactivate --sync "$window" key "$hide_key"
  wait_for 5 is_hidden "$window" || echo "warning: $title did not hide" >&2
  sleep 2
  rss_tray=$(rss_kib "$pid")
  kill "$pid"
  wait_for 5 sh -c "! kill -0 $pid" || kill -9 "$pid"
  echo "$ms $rss_shown $rss_tray"
}

# measure LABEL TITLE_PREFIX HIDE_KEY COMMAND...: one warm-up, then RUNS runs.
measure() {
  local label=$1
  shift
  run_once "$@" >/dev/null
  local results=()
  for ((r = 0; r < runs; r++)); do results+=("$(run_once "$@")"); done
  local ms shown tray
  ms=$(printf '%s\n' "${results[@]}" | awk '{print $1}' | median)
  shown=$(printf '%s\n' "${results[@]}" | awk '{print $2}' | median)
  tray=$(printf '%s\n' "${results[@]}" | awk '{print $3}' | median)
  echo "$label $ms $shown $tray"
}

velnor=$(cd "$APP_DIR" && measure dic_velnor 'Dictionary (' Escape "$DIC_VELNOR")
# Closing GoldenDict's window leaves it in the tray.
golden=$(measure GoldenDict 'GoldenDict' alt+F4 goldendict)

# Enter to meaning drawn, over words spread through the starter dictionary.
(cd "$APP_DIR" && VELNOR_TIMING=1 exec "$DIC_VELNOR" 2>"$WORK/timing.log") &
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
echo "median of $runs runs after one warm-up; $(nproc) cores; GoldenDict $(dpkg-query -W -f='${Version}' goldendict)"
echo
echo "| what | dic_velnor | GoldenDict | GoldenDict / dic_velnor |"
echo "|---|---|---|---|"
echo "| start to window shown | $v_ms ms | $g_ms ms | $(ratio "$v_ms" "$g_ms") |"
echo "| resident memory, window shown | $(mib "$v_shown") | $(mib "$g_shown") | $(ratio "$v_shown" "$g_shown") |"
echo "| resident memory, idle in the tray | $(mib "$v_tray") | $(mib "$g_tray") | $(ratio "$v_tray" "$g_tray") |"
echo "| Enter to meaning drawn ($lookups lookups) | median $enter_median ms, max $enter_max ms | | |"
