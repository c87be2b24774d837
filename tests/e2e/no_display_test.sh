#!/usr/bin/env bash
# Without an X server to talk to, the program says so in one line and ends
# with a failure status, rather than aborting.
set -uo pipefail
program=$1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {
  local what=$1
  shift
  env "$@" XDG_RUNTIME_DIR="$work" timeout 10 "$program" >"$work/out" 2>"$work/err"
  local status=$?
  if ((status == 0 || status >= 124)); then
    echo "FAIL ($what): status $status" >&2
    exit 1
  fi
  if [[ $(wc -l <"$work/err") -ne 1 ]] || ! grep -q '^dic_velnor: .*display' "$work/err"; then
    echo "FAIL ($what): stderr was:" >&2
    cat "$work/err" >&2
    exit 1
  fi
}

check "DISPLAY unset" -u DISPLAY
# A display number no server listens on.
check "no server" DISPLAY=:4095
echo "PASS"
