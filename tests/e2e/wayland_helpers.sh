# shellcheck shell=bash
# Helpers for the tests of the whole program on a Wayland compositor, sourced
# after sway_session.sh or mutter_session.sh, with WORK set (and
# SESSION_STOP=mutter_session_stop after the latter).

# At exit the programs in PIDS are killed, the session stopped and WORK
# removed (kept with KEEP_WORK=1).
PIDS=()
SESSION_STOP=${SESSION_STOP:-sway_session_stop}
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  "$SESSION_STOP"
  [[ -n "${KEEP_WORK:-}" ]] && echo "kept: $WORK" >&2 || rm -rf "$WORK"
}
trap cleanup EXIT
# A failed check; `abort` for one the rest cannot go on without.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
abort() {
  echo "FAIL: $*" >&2
  [[ -s "$WORK/app.log" ]] && tail -n 20 "$WORK/app.log" >&2
  exit 1
}

# The app_ids of the mapped windows, one a line, with the focused one marked.
windows() {
  sway_ipc -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("pid"):
        print(("*" if n.get("focused") else "") + (n.get("app_id") or ""))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

# Whether the window with $APP_ID is mapped (focused or not).
shown() { windows | grep -qx "\*\?$APP_ID"; }
hidden() { ! shown; }

# launch APP_ID COMMAND...: a program in front (on sway); sets OPENED to its PID.
# gnome_lookup_test.sh has its own, Mutter saying not which window has the focus.
launch() {
  local app_id=$1
  shift
  "$@" >>"$WORK/programs.log" 2>&1 &
  OPENED=$!
  PIDS+=("$OPENED")
  wait_for_app_focus "$app_id" || { fail "$app_id did not get the focus"; return 1; }
  sleep 0.2  # the program takes the keyboard focus it was given
}
close_it() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# words_dictionary DIC_VELNOR WRITE_EXAMPLE_DICTIONARY VELNOR_DICT: the
# program in $WORK/app beside a dictionary holding the example entries and
# the words the tests select, each its own entry (two-word ones among them);
# sets DIC_VELNOR.
words_dictionary() {
  local app_dir=$WORK/app meaning word
  mkdir -p "$app_dir" "$WORK/example"
  cp "$1" "$app_dir/dic_velnor"
  "$2" "$WORK/example"
  "$3" export "$WORK/example" -o "$WORK/words.tsv"
  meaning=$(grep -v '^#' "$WORK/words.tsv" | head -1 | cut -f2)
  for word in brown "brown fox" fox house ice "ice cream" river water; do
    printf '%s\t%s\n' "$word" "$meaning"
  done >>"$WORK/words.tsv"
  "$3" build "$WORK/words.tsv" "$app_dir" >/dev/null
  DIC_VELNOR=$app_dir/dic_velnor
}

# The look-ups the running program has made (VELNOR_TIMING), and the route
# of the last.
lookups() { grep -c 'hotkey-to-drawn' "$WORK/app.log" || true; }
last_route() { grep 'hotkey-to-drawn' "$WORK/app.log" | tail -1 | awk '{print $NF}'; }

primary_is() { [[ "$(wl-paste --primary -n 2>/dev/null)" == "$1" ]]; }
# The word in the Qt field in front, selected with the keyboard.
select_in_qt() { kbd key End; kbd chord shift+Home; _sway_poll 5 primary_is "$1"; }

# The word box's text, copied out of it as a user would.
word_box() {
  wl-copy -- "-marker-"
  _sway_poll 5 sh -c '[ "$(wl-paste -n)" = -marker- ]'
  kbd chord ctrl+a
  kbd chord ctrl+c
  _sway_poll 1 sh -c '[ "$(wl-paste -n)" != -marker- ]' || true
  local text
  text=$(wl-paste -n 2>/dev/null || true)
  [[ "$text" == "-marker-" ]] && text=""
  echo "$text"
}
