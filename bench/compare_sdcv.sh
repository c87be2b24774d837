#!/usr/bin/env bash
# Whole-process comparison with sdcv, StarDict's console client: 10,000 words
# looked up in one process each, on the same English-Persian data.
#
#   bench/compare_sdcv.sh [BUILD_DIR]      (default: build)
#
# Environment: RUNS (timed runs per command, default 10), SLOW_RUNS (runs of
# sdcv's default fuzzy mode, which takes seconds, default 3), WORDS (10000).
# Needs sdcv and python3 (tools/install-deps.sh --bench); uses hyperfine if
# installed, otherwise times repeated runs itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
source_tsv="$root/../shared/data/en-fa/en-fa.tsv"
runs=${RUNS:-10}
slow_runs=${SLOW_RUNS:-3}
word_count=${WORDS:-10000}
data_tool="$root/bench/compare_data.py"

for tool in sdcv python3 xargs; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run tools/install-deps.sh --bench" >&2; exit 1; }
done
[[ -r "$source_tsv" ]] || { echo "no data at $source_tsv" >&2; exit 1; }

velnor="$build/bin/velnor-dict"
if [[ ! -x "$velnor" ]]; then
  echo "== building velnor-dict in $build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target velnor-dict
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velnor-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
velnor_dict="$work/velnor"
stardict="$work/stardict"
words="$work/words.txt"

echo "== data: $(realpath "$source_tsv")"
# The few headwords outside Windows-1252 are left out; --fit shortens the
# four meanings over 255 bytes.
python3 "$data_tool" source "$source_tsv" "$work/source.tsv"
"$velnor" build --fit "$work/source.tsv" "$velnor_dict" 2>"$work/build.log" ||
  { cat "$work/build.log"; exit 1; }
"$velnor" info --dict "$velnor_dict" | sed 's/^/  /'
python3 "$data_tool" stardict "$source_tsv" "$stardict"
echo "StarDict dictionary: $(grep '^wordcount=' "$stardict"/*.ifo)"
python3 "$data_tool" words "$source_tsv" "$word_count" "$words"
echo "words: $(wc -l <"$words") (80% headwords, 10% inflected or re-cased, 10% made up)"

# sdcv reads words from standard input only when it is interactive, where an
# ambiguous word makes it read a choice from the same input; its
# non-interactive mode takes the words as arguments.  xargs passes them all
# to one sdcv process: -s is larger than the whole list.
list_size=$(($(wc -c <"$words") + word_count))
(( list_size < 1500000 )) || { echo "word list too long for one sdcv command line" >&2; exit 1; }
export HOME="$work/home" XDG_CACHE_HOME="$work/cache"  # sdcv writes its caches there
mkdir -p "$HOME"
sdcv_args="-n -x -0 -1 --data-dir '$stardict'"
cmd_velnor="'$velnor' lookup --dict '$velnor_dict' < '$words'"
cmd_sdcv="xargs -s 1500000 -d '\\n' -a '$words' sdcv $sdcv_args"
cmd_sdcv_exact="xargs -s 1500000 -d '\\n' -a '$words' sdcv -e $sdcv_args"

# Both must answer every word, in one process.
velnor_lines=$(sh -c "'$velnor' lookup --tsv --dict '$velnor_dict' < '$words'" | wc -l)
sdcv_answers=$(sh -c "$cmd_sdcv_exact" | grep -cE '^(Found [0-9]+ items, similar to|Nothing similar to)')
echo "answers: velnor-dict $velnor_lines, sdcv $sdcv_answers"
[[ $velnor_lines -eq $word_count && $sdcv_answers -eq $word_count ]] ||
  { echo "a tool did not answer every word" >&2; exit 1; }

# Prints the median wall time in milliseconds of command $2, run $1 times
# after one warm-up run.
median_ms() {
  local n=$1 cmd=$2 json="$work/timing.json"
  if command -v hyperfine >/dev/null; then
    hyperfine --style none --warmup 1 --runs "$n" --export-json "$json" "$cmd" >/dev/null
    python3 -c 'import json,sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$json"
  else
    sh -c "$cmd" >/dev/null
    local times=() start
    for ((i = 0; i < n; i++)); do
      start=$EPOCHREALTIME
      sh -c "$cmd" >/dev/null
      times+=("$(python3 -c 'import sys; print((float(sys.argv[2]) - float(sys.argv[1])) * 1000)' "$start" "$EPOCHREALTIME")")
    done
    python3 -c 'import statistics,sys; print("%.1f" % statistics.median(map(float, sys.argv[1:])))' "${times[@]}"
  fi
}

timer=$(command -v hyperfine >/dev/null && echo "hyperfine" || echo "repeated runs")
echo "== timing ($timer, median wall time of $runs runs; sdcv's default mode $slow_runs runs)"
t_velnor=$(median_ms "$runs" "$cmd_velnor")
t_exact=$(median_ms "$runs" "$cmd_sdcv_exact")
t_sdcv=$(median_ms "$slow_runs" "$cmd_sdcv")

python3 - "$word_count" "$t_velnor" "$t_sdcv" "$t_exact" <<'PY'
import sys
words, velnor, fuzzy, exact = int(sys.argv[1]), *map(float, sys.argv[2:])
rows = [("velnor-dict lookup (standard input)", velnor),
        ("sdcv -n (default: fuzzy search on a miss)", fuzzy),
        ("sdcv -n -e (exact matches only)", exact)]
for name, ms in rows:
    print(f"  {name:<44} {ms:9.1f} ms  {ms * 1000 / words:7.1f} us/word")
for name, ms in rows[1:]:
    ratio = ms / velnor
    verdict = "met" if ratio >= 5 else "MISSED"
    print(f"  velnor-dict is {ratio:.1f}x faster than {name.split(' (')[0]} (target 5x: {verdict})")
PY
