#!/usr/bin/env bash
# Under Qt's offscreen platform, which offers the X11 interface with no
# connection behind it, the program starts and runs until it is stopped.
#   offscreen_start_test.sh DIC_VELNOR WRITE_EXAMPLE_DICTIONARY
source "$(dirname "$0")/desktop.sh"
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
start_program
# Its window is made within a second or two; a crash there ends it.
for _ in $(seq 100); do
  if ! kill -0 "$APP_PID" 2>/dev/null; then
    status=0
    wait "$APP_PID" || status=$?
    fail "it ended at start with status $status"
  fi
  sleep 0.1
done
echo "PASS"
