#!/usr/bin/env bash
# Installs what is missing, builds, and starts the dictionary window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build
exec build/bin/dic_velnor
