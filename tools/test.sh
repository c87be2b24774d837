#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite, the
# core and widget tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the desktop tests on a private X server, and each fuzz target for a bounded
# time (VELNOR_FUZZ_SECONDS each, 20 by default; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."
# VELNOR_KDE_LANE=1 adds the headless KWin that the KDE hot-key test needs.
# VELNOR_WINDOWS_LANE=1 adds, after the rest, the Windows cross-build of the
# core and its unit tests under Wine (tools/build-windows.sh, in build-windows).
tools/install-deps.sh ${VELNOR_KDE_LANE:+--kde} ${VELNOR_WINDOWS_LANE:+--windows}

jobs=$(nproc)
fuzz_seconds=${VELNOR_FUZZ_SECONDS:-20}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_BENCH=OFF
cmake --build build -j "$jobs"
# Under the sanitizers: the core's tests and the widget tests (the window and
# the Qt canvas), not the program and the desktop tests, which would double
# the time this script takes for little more.
sanitized_tests=(dictionary_tests display_tests text_tests builder_tests form_tests
  velnor_dict_cli_tests velnor_dict_tests input_tests import_tests platform_rules_tests
  ui_tests display_qt_tests)
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELNOR_SANITIZE=ON -DVELNOR_BENCH=OFF
cmake --build build-sanitize -j "$jobs" --target "${sanitized_tests[@]}"
if [[ "$fuzz_seconds" -gt 0 ]]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELNOR_FUZZ=ON
  cmake --build build-fuzz -j "$jobs"
fi

export QT_QPA_PLATFORM=offscreen
status=0
echo "== all tests"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== core and widget tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E '_NOT_BUILT$' -LE 'desktop|install' \
  || status=1
if [[ "$fuzz_seconds" -gt 0 ]]; then
  # The targets run side by side, one per core at most: each is bounded by
  # time, so one after another they would cost the sum of their times.
  echo "== fuzz targets, ${fuzz_seconds} s each, under AddressSanitizer and UndefinedBehaviorSanitizer"
  fuzz_one() {
    local target=$1 name=${1##*/fuzz_} found
    found=$(mktemp -d)  # new inputs go here; the seeds in the repository stay as they are
    if "$target" -max_total_time="$fuzz_seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/$name-" "$found" "tests/fuzz/corpus/$name" \
        > "build-fuzz/$name.log" 2>&1; then
      echo ok > "build-fuzz/$name.result"
    else
      echo failed > "build-fuzz/$name.result"
    fi
    rm -rf "$found"
  }
  fuzz_targets=(build-fuzz/fuzz/fuzz_*)
  running=0
  for target in "${fuzz_targets[@]}"; do
    rm -f "build-fuzz/${target##*/fuzz_}.result"
    fuzz_one "$target" &
    running=$((running + 1))
    if [[ $running -ge $jobs ]]; then wait -n || true; running=$((running - 1)); fi
  done
  wait
  for target in "${fuzz_targets[@]}"; do
    name=${target##*/fuzz_}
    if [[ "$(cat "build-fuzz/$name.result" 2>/dev/null)" != ok ]]; then
      echo "fuzz target $name failed:"; tail -n 60 "build-fuzz/$name.log"; status=1
    fi
    echo "$name: $(grep -m1 'stat::number_of_executed_units' "build-fuzz/$name.log" || echo 'no statistics')"
  done
fi
if [[ ${VELNOR_WINDOWS_LANE:-} == 1 ]]; then
  echo "== Windows: the core cross-built, its unit tests under Wine"
  windows_start=$SECONDS
  tools/build-windows.sh build-windows || status=1
  echo "== Windows lane: $((SECONDS - windows_start)) s"
fi
exit $status
