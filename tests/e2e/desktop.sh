# Shared by the desktop tests and benchmarks: a private X server with openbox
# and a tray, the program copied beside a dictionary, and polling helpers.
# Source it, then call start_desktop; everything started is stopped by PID
# when the script exits.
#   source desktop.sh DIC_VELNOR DICTIONARY
# DICTIONARY is a folder holding Data.Idx and Data.dat, or a program that
# writes them into the folder it is given.
set -euo pipefail

DIC_VELNOR_BUILT=$1
DICTIONARY=$2
# Widget tests run headless; these need the real X server.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

WORK=$(mktemp -d)
APP_DIR=$WORK/app
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$APP_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$DIC_VELNOR_BUILT" "$APP_DIR/dic_velnor"
if [[ -d "$DICTIONARY" ]]; then
  cp "$DICTIONARY/Data.Idx" "$DICTIONARY/Data.dat" "$APP_DIR/"
else
  "$DICTIONARY" "$APP_DIR"
fi
DIC_VELNOR=$APP_DIR/dic_velnor

STARTED_PIDS=()

cleanup() {
  local pid
  for ((i = ${#STARTED_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${STARTED_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${STARTED_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local w
  for w in $(xdotool search --class TSdicFrm 2>/dev/null); do
    echo "--- window $w: $(xwininfo -id "$w" | grep -E 'Map State|geometry' | tr -s ' \n' ' ')" >&2
    xprop -id "$w" WM_NAME WM_STATE _NET_WM_STATE >&2 || true
  done
  for w in "${STARTED_PIDS[@]}"; do
    echo "--- process $w: $(ps -o stat=,args= -p "$w" || echo gone)" >&2
  done
  if [[ -s "$WORK/app.log" ]]; then
    echo "--- program output" >&2
    cat "$WORK/app.log" >&2
  fi
  exit 1
}

# wait_for SECONDS COMMAND...: polls every 50 ms until COMMAND succeeds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# root_has PROPERTY: xprop says "not found" with status 0.
root_has() { xprop -root "$1" | grep -q '='; }

# start_desktop [--no-tray]: Xvfb on a free display, openbox, and trayer.
start_desktop() {
  local display_file=$WORK/display
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>"$WORK/xvfb.log" &
  STARTED_PIDS+=($!)
  wait_for 10 test -s "$display_file" || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$display_file")
  wait_for 10 xdpyinfo || fail "Xvfb does not answer on $DISPLAY"
  openbox --sm-disable >/dev/null 2>&1 &
  STARTED_PIDS+=($!)
  # Openbox names its version last when it takes over the screen.
  wait_for 10 root_has _OB_VERSION || fail "openbox did not start"
  if [[ "${1:-}" != "--no-tray" ]]; then
    trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
    STARTED_PIDS+=($!)
    wait_for 10 xdotool search --class trayer || fail "trayer did not start"
  fi
}

# start_program: starts dic_velnor from its folder; sets APP_PID.
start_program() {
  (cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
  APP_PID=$!
  STARTED_PIDS+=("$APP_PID")
}

main_window() { xdotool search --name '^Dictionary \(.*\) ver 1\.3$' | head -1; }

is_viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable "$1"; }
has_focus() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# The program's icon in the tray: its small window embedded in trayer.
tray_icon() {
  local w
  for w in $(xdotool search --class TSdicFrm); do
    [[ "$w" == "$(main_window)" ]] && continue
    is_viewable "$w" || continue
    local width
    width=$(xwininfo -id "$w" | awk '/Width:/ {print $2}')
    ((width <= 64)) && echo "$w" && return 0
  done
  return 1
}

wait_for_main_window() {
  wait_for 10 main_window || fail "no main window appeared"
  MAIN=$(main_window)
  wait_for 10 is_viewable "$MAIN" || fail "the main window is not shown"
}

program_processes() { pgrep -f "^$DIC_VELNOR\$" || true; }

# ink_in_translation_area WINDOW: dark pixels where meanings are drawn.
ink_in_translation_area() {
  import -window "$1" png:- | convert png:- -crop 261x77+156+4 +repage \
    -colorspace Gray -threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:
}
