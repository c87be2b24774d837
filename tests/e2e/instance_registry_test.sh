#!/usr/bin/env bash
# The single instance without X, between real processes: on a private D-Bus
# session bus, and through the socket in the runtime folder when there is no
# bus.  A later start hands its request to the holder; a holder killed with
# SIGKILL frees the registration for the next start; an unsafe runtime
# folder is refused, and a lock file that is not ours is named; calls that
# are not a request are refused with the bus's errors; a crowd of silent and
# slow clients keeps neither a later start out nor the holder's loop still.
#   instance_registry_test.sh INSTANCE_PROBE
set -uo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts a holder; its stdout goes to $work/$2.out.  Sets HOLDER.
hold() {
  "$probe" "$1" hold >"$work/$2.out" 2>"$work/$2.err" &
  HOLDER=$!
  pids+=("$HOLDER")
  for _ in $(seq 200); do
    grep -q . "$work/$2.out" 2>/dev/null && break
    sleep 0.02
  done
}

# expect STATUS WHAT COMMAND...: the command ends with STATUS.
expect() {
  local want=$1 what=$2
  shift 2
  timeout 20 "$@" >/dev/null 2>"$work/expect.err"
  local got=$?
  [[ $got == "$want" ]] || fail "$what: status $got, not $want ($(head -c 300 "$work/expect.err"))"
}

run_cases() {
  local kind=$1
  expect 3 "$kind: no holder yet" "$probe" "$kind" send hello
  hold "$kind" first
  grep -qx claimed "$work/first.out" || fail "$kind: the first start did not claim: $(cat "$work/first.out" "$work/first.err")"
  local first=$HOLDER
  expect 3 "$kind: a second holder" "$probe" "$kind" hold
  expect 0 "$kind: a later start hands over" "$probe" "$kind" send "look-up house"
  expect 0 "$kind: and another" "$probe" "$kind" send ""
  for _ in $(seq 100); do
    [[ $(grep -c '^request' "$work/first.out") -ge 2 ]] && break
    sleep 0.02
  done
  grep -qx 'request look-up house' "$work/first.out" || fail "$kind: the request did not arrive whole: $(cat "$work/first.out")"
  [[ $(grep -c '^request' "$work/first.out") == 2 ]] || fail "$kind: not two requests: $(cat "$work/first.out")"

  # Killed with no chance to tidy: the next start takes over.
  kill -9 "$first"
  wait "$first" 2>/dev/null
  local claimed=""
  for _ in $(seq 100); do
    hold "$kind" next
    if grep -qx claimed "$work/next.out"; then claimed=yes; break; fi
    sleep 0.05
  done
  [[ -n $claimed ]] || fail "$kind: no start claims after the holder was killed"
  expect 0 "$kind: the new holder answers" "$probe" "$kind" send again
  kill -9 "$HOLDER"
  wait "$HOLDER" 2>/dev/null
}

# A private session bus.
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --fork --address="unix:path=$work/bus" --print-pid >"$work/dbus.pid" \
    2>"$work/dbus.err"
  pids+=("$(cat "$work/dbus.pid")")
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
  run_cases dbus
  # A program under the name that is not an instance does not answer.
  "$probe" dbus squat >"$work/squatter.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do grep -q squatting "$work/squatter.out" && break; sleep 0.02; done
  grep -q squatting "$work/squatter.out" || fail "dbus: the squatter did not get the name"
  expect 4 "dbus: a name owner that is no instance" "$probe" dbus send hello
  kill -9 "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null

  # The interface is the bus name's; calls that are no request are told why.
  hold dbus calls
  name=org.velnor.test.Dictionary
  object=/org/velnor/test/Dictionary
  dbus-send --session --print-reply --dest=$name $object org.freedesktop.DBus.Introspectable.Introspect \
    >"$work/introspect.out" 2>&1
  grep -q "interface name=\"$name.Instance\"" "$work/introspect.out" ||
    fail "dbus: the object serves no $name.Instance: $(cat "$work/introspect.out")"
  dbus-send --session --print-reply --dest=$name $object $name.Instance.Request string:hello \
    >"$work/wrong.out" 2>&1
  grep -q "org.freedesktop.DBus.Error.InvalidArgs" "$work/wrong.out" ||
    fail "dbus: a string for Request: $(cat "$work/wrong.out")"
  dbus-send --session --print-reply --dest=$name $object $name.Instance.Other >"$work/other.out" 2>&1
  grep -q "org.freedesktop.DBus.Error.UnknownMethod" "$work/other.out" ||
    fail "dbus: an unknown method: $(cat "$work/other.out")"
  timeout 30 "$probe" dbus send-bytes $((30 * 1024 * 1024)) >"$work/big.out" 2>&1
  grep -q "org.freedesktop.DBus.Error.LimitsExceeded" "$work/big.out" ||
    fail "dbus: a 30 MiB request was not refused: $(head -c 300 "$work/big.out")"
  "$probe" dbus send-bytes 16384 >"$work/limit.out" 2>&1 ||
    fail "dbus: a request of the longest length was refused: $(cat "$work/limit.out")"
  expect 0 "dbus: the holder answers after them" "$probe" dbus send after
  for _ in $(seq 100); do grep -qx 'request after' "$work/calls.out" && break; sleep 0.02; done
  [[ $(grep -c '^request' "$work/calls.out") == 2 ]] ||
    fail "dbus: not the two requests within the limit: $(cut -c 1-80 "$work/calls.out")"
  kill -9 "$HOLDER"
  unset DBUS_SESSION_BUS_ADDRESS
else
  echo "SKIP: the D-Bus cases need dbus-daemon (package dbus)" >&2
fi

# No session bus at all: the socket.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
expect 5 "dbus: no bus is no registry" "$probe" dbus hold
run_cases socket

# A crowd that connects and writes nothing, or writes slowly: later starts
# still get through, and the holder's loop never stands still for long.
hold socket crowded
"$here/socket_flood.py" "$XDG_RUNTIME_DIR/velnor-test/instance.sock" 8 40 8 >"$work/flood.out" 2>&1 &
flood=$!
pids+=("$flood")
sleep 1
for i in 1 2 3 4 5; do
  expect 0 "socket: start $i in a crowd" "$probe" socket send "crowd $i"
  sleep 0.5
done
wait "$flood"
(($(cat "$work/flood.out") > 100)) || fail "socket: the crowd was only $(cat "$work/flood.out") connections"
expect 0 "socket: a start after the crowd" "$probe" socket send after
for _ in $(seq 100); do grep -qx 'request after' "$work/crowded.out" && break; sleep 0.02; done
[[ $(grep -c '^request crowd' "$work/crowded.out") == 5 ]] ||
  fail "socket: not the five requests from the crowd: $(cat "$work/crowded.out")"
longest=$(awk '/^pause/ { if ($2 > m) m = $2 } END { print m + 0 }' "$work/crowded.out")
((longest < 2000)) || fail "socket: the holder's loop stood still for $longest ms"
# A request longer than the limit is refused unread; one at the limit is taken.
answers=$(python3 - "$XDG_RUNTIME_DIR/velnor-test/instance.sock" <<'PY'
import socket, sys
for size in (16384, 16385):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(5)
    s.connect(sys.argv[1])
    try:
        s.sendall(size.to_bytes(4, "big") + b"x" * size)
        answer = s.recv(1)
    except OSError:
        answer = b""
    print(size, "answered" if answer == b"y" else "refused")
PY
)
[[ $answers == $'16384 answered\n16385 refused' ]] || fail "socket: long requests: $answers"
kill -9 "$HOLDER"
wait "$HOLDER" 2>/dev/null
# Unsafe runtime folders are refused, links are not followed.
chmod 755 "$XDG_RUNTIME_DIR/velnor-test"
expect 5 "socket: a folder others may enter" "$probe" socket hold
chmod 700 "$XDG_RUNTIME_DIR/velnor-test"
mv "$XDG_RUNTIME_DIR/velnor-test" "$work/elsewhere"
ln -s "$work/elsewhere" "$XDG_RUNTIME_DIR/velnor-test"
expect 5 "socket: a folder reached through a link" "$probe" socket hold
rm "$XDG_RUNTIME_DIR/velnor-test"
mkdir -m 700 "$XDG_RUNTIME_DIR/velnor-test"
# What stands as the lock file is named, and every start ends; a link is
# not followed.
lock=$XDG_RUNTIME_DIR/velnor-test/instance.lock
lock_case() {
  local what=$1 says=$2
  timeout 20 "$probe" socket hold >/dev/null 2>"$work/lock.err"
  local got=$?
  [[ $got == 6 ]] || fail "socket: a lock file that $what: status $got, not 6 ($(cat "$work/lock.err"))"
  grep -qF "$lock $says" "$work/lock.err" || fail "socket: a lock file that $what: $(cat "$work/lock.err")"
  rm -rf "$lock"
}
ln -s "$work/not-there" "$lock"
lock_case "is a link" "is a symbolic link; remove it"
[[ ! -e "$work/not-there" ]] || fail "socket: the lock file's link was followed"
mkdir "$lock"
lock_case "is a folder" "is a folder; remove it"
if [[ $(id -u) == 0 ]]; then
  touch "$lock"
  chown 65534 "$lock"
  lock_case "is another user's" "belongs to another user; remove it"
else
  echo "SKIP (another user's lock file): making one needs root" >&2
fi
hold socket cleared
grep -qx claimed "$work/cleared.out" || fail "socket: no claim once the lock file is gone"
kill -9 "$HOLDER"
wait "$HOLDER" 2>/dev/null
XDG_RUNTIME_DIR= expect 5 "socket: no runtime folder" "$probe" socket hold

((failures == 0)) || exit 1
echo PASS
