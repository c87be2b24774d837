#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite, the
# core again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# desktop tests on a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_BENCH=OFF
cmake --build build -j "$jobs"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELNOR_CORE_ONLY=ON -DVELNOR_SANITIZE=ON -DVELNOR_BENCH=OFF
cmake --build build-sanitize -j "$jobs"

export QT_QPA_PLATFORM=offscreen
status=0
echo "== all tests"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" || status=1
exit $status
