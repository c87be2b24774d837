#!/usr/bin/env bash
# The bindsym lines the program gives for sway (in --help; the notice on
# stderr and in the tray tooltip has the same lines) work in a real headless
# sway for folders whose names sway's parser or the shell would take apart:
# each line goes into sway's config beside the usual `set $mod`, its key is
# pressed, and the program at that path runs with --lookup-selection.  A
# stand-in put at the program's path after it gave its lines records how it
# was run.  Skipped (status 77) where sway cannot start.
#   sway_binding_lines_test.sh DIC_VELNOR VIRTUAL_KEYBOARD
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=sway_session.sh
source "$HERE/sway_session.sh"
WORK=$SWAY_WORK
trap 'sway_session_stop; rm -rf "$WORK"' EXIT

FOLDERS=(
  "it's"
  'say "hi"'
  'cost $HOME $mod $$ x'
  'back\slash \n \\ \'"'"' \$mod'
  "semi;colon,comma [b] #h %p \`t\` {c}"
  "two  spaces	and a tab"
  "all ' \" \$x \\ ; , \\\""
  "plain"
)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

lines=""
# n, not i: the rig's _sway_poll counts with a global i.
for n in "${!FOLDERS[@]}"; do
  key=$((n + 1))
  program="$WORK/${FOLDERS[$n]}/dic_velnor"
  mkdir -p "$(dirname "$program")"
  ln "$1" "$program" 2>/dev/null || cp "$1" "$program"
  line=$(QT_QPA_PLATFORM=offscreen "$program" --help | grep -F '    bindsym Ctrl+q exec ' |
    sed 's/^    //') || true
  [[ -n "$line" ]] || { fail "${FOLDERS[$n]}: --help gives no bindsym line"; continue; }
  lines+="${line/#bindsym Ctrl+q /bindsym Ctrl+$key }"$'\n'
  rm "$program"
  printf '#!/bin/sh\nprintf "%%s|%%s" "$0" "$*" > "%s/ran.%d"\n' "$WORK" "$key" >"$program"
  chmod +x "$program"
done

SWAY_EXTRA_CONFIG="set \$mod Mod4
$lines"
start_sway
start_keyboard "$2"
for n in "${!FOLDERS[@]}"; do
  key=$((n + 1))
  kbd chord "ctrl+$key"
  _sway_poll 5 test -s "$WORK/ran.$key" || true
  got=$(cat "$WORK/ran.$key" 2>/dev/null || echo "nothing ran")
  expected="$WORK/${FOLDERS[$n]}/dic_velnor|--lookup-selection"
  if [[ "$got" == "$expected" ]]; then
    echo "ok: ${FOLDERS[$n]}"
  else
    fail "${FOLDERS[$n]}: the key ran '$got', not '$expected'; its line: $(grep "Ctrl+$key " <<<"$lines")"
  fi
done
if ((failures)); then
  grep -a 'rror' "$SWAY_WORK/sway.log" | tail -n 20 >&2 || true
  exit 1
fi
echo "sway binding lines: all passed"
