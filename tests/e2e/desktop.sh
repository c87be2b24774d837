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
# The program writes its autostart and menu entries, and installs a font,
# into these at first start: never into the home of whoever runs the tests.
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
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
  for w in $(xdotool search --class '^(TSdicFrm|dic_velnor)$' 2>/dev/null); do
    echo "--- window $w: $(xwininfo -id "$w" | grep -E 'Map State|geometry' | tr -s ' \n' ' ')" >&2
    xprop -id "$w" WM_NAME WM_STATE _NET_WM_STATE >&2 || true
  done
  for w in "${STARTED_PIDS[@]}"; do
    echo "--- process $w: $(ps -o stat=,args= -p "$w" || echo gone)" >&2
  done
  echo "--- xdpyinfo on $DISPLAY: $(xdpyinfo 2>&1 | head -2 | tr '\n' ' ')" >&2
  local log
  for log in app xvfb openbox trayer owners; do
    [[ -s "$WORK/$log.log" ]] || continue
    echo "--- $log output" >&2
    cat "$WORK/$log.log" >&2
  done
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

# start_x_server: Xvfb on a display that nothing else uses.  The number is
# chosen here, from this process's PID, and checked: a server started by
# someone else, even in another mount namespace, still answers on it.
start_x_server() {
  local n pid
  for ((try = 0; try < 20; try++)); do
    n=$((100 + ($$ * 7 + try * 13) % 800))
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    xdpyinfo -display ":$n" >/dev/null 2>&1 && continue
    # With -displayfd it names its display only once it listens on it.
    rm -f "$WORK/display"
    Xvfb ":$n" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    pid=$!
    for _ in $(seq 200); do
      kill -0 "$pid" 2>/dev/null || break
      [[ -s "$WORK/display" ]] && break
      sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null && [[ -s "$WORK/display" ]]; then
      STARTED_PIDS+=("$pid")
      export DISPLAY=:$n
      wait_for 10 xdpyinfo || fail "Xvfb does not answer on $DISPLAY"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  fail "no display for Xvfb"
}

# start_desktop [--no-tray]: Xvfb, openbox, and unless asked otherwise a tray.
start_desktop() {
  start_x_server
  # Openbox names its version last when it takes over the screen.
  start_helper "openbox" "root_has _OB_VERSION" openbox --sm-disable
  if [[ "${1:-}" != "--no-tray" ]]; then
    start_helper "trayer" "xdotool search --class trayer" \
      trayer --edge top --align right --widthtype request --height 24
  fi
}

# start_helper NAME READY COMMAND...: starts COMMAND and waits until READY
# (a command line) succeeds.  A busy X server sometimes refuses a client that
# connects while it is still starting up; a helper that ends so is started
# again.
start_helper() {
  local name=$1 ready=$2 pid
  shift 2
  for ((try = 0; try < 3; try++)); do
    "$@" >>"$WORK/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
      kill -0 "$pid" 2>/dev/null || break
      $ready >/dev/null 2>&1 && STARTED_PIDS+=("$pid") && return 0
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 0.2
  done
  fail "$name did not start"
}

# start_program: starts dic_velnor from its folder; sets APP_PID.
start_program() {
  (cd "$APP_DIR" && exec "$DIC_VELNOR" >>"$WORK/app.log" 2>&1) &
  APP_PID=$!
  STARTED_PIDS+=("$APP_PID")
}

# find_window SEARCH...: the first window `xdotool search SEARCH...` finds.
# A window that goes while xdotool walks the tree (programs make and drop
# some as they start) ends the search with BadWindow: that counts as none
# found yet.
find_window() {
  local found
  found=$(xdotool search "$@" 2>/dev/null | head -1) || true
  [[ -n "$found" ]] || return 1
  echo "$found"
}

# await_window SECONDS SEARCH...: find_window, polled until it finds one.
await_window() {
  local tries=$(($1 * 20))
  shift
  for ((i = 0; i < tries; i++)); do
    find_window "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The main window's title names the dictionary it shows.
MAIN_TITLE='^Dictionary \(.*\) ver 1\.3$'
main_window() { find_window --name "$MAIN_TITLE"; }

is_viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
is_hidden() { ! is_viewable "$1"; }
has_focus() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# The program's icon in the tray: its small window embedded in trayer.  Only
# the main window has the class TSdicFrm; the program's other windows have
# the class dic_velnor.
tray_icon() {
  local w
  for w in $(xdotool search --class '^dic_velnor$' 2>/dev/null); do
    is_viewable "$w" || continue
    local width
    width=$(xwininfo -id "$w" | awk '/Width:/ {print $2}')
    ((width <= 64)) && echo "$w" && return 0
  done
  return 1
}

wait_for_main_window() {
  MAIN=$(await_window 10 --name "$MAIN_TITLE") || fail "no main window appeared"
  wait_for 10 is_viewable "$MAIN" || fail "the main window is not shown"
}

program_processes() { pgrep -f "^$DIC_VELNOR\$" || true; }

# ink_in_translation_area WINDOW: dark pixels where meanings are drawn.
ink_in_translation_area() {
  import -window "$1" png:- | convert png:- -crop 261x77+156+4 +repage \
    -colorspace Gray -threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:
}
