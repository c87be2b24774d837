#!/usr/bin/env bash
# The single instance without X, between real processes: on a private D-Bus
# session bus, and through the socket in the runtime folder when there is no
# bus.  A later start hands its request to the holder; a holder killed with
# SIGKILL frees the registration for the next start; an unsafe runtime
# folder is refused.
#   instance_registry_test.sh INSTANCE_PROBE
set -uo pipefail
probe=$1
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
  unset DBUS_SESSION_BUS_ADDRESS
else
  echo "SKIP: the D-Bus cases need dbus-daemon (package dbus)" >&2
fi

# No session bus at all: the socket.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
expect 5 "dbus: no bus is no registry" "$probe" dbus hold
run_cases socket
# Unsafe runtime folders are refused, links are not followed.
chmod 755 "$XDG_RUNTIME_DIR/velnor-test"
expect 5 "socket: a folder others may enter" "$probe" socket hold
chmod 700 "$XDG_RUNTIME_DIR/velnor-test"
mv "$XDG_RUNTIME_DIR/velnor-test" "$work/elsewhere"
ln -s "$work/elsewhere" "$XDG_RUNTIME_DIR/velnor-test"
expect 5 "socket: a folder reached through a link" "$probe" socket hold
rm "$XDG_RUNTIME_DIR/velnor-test"
mkdir -m 700 "$XDG_RUNTIME_DIR/velnor-test"
ln -s "$work/elsewhere/instance.lock" "$XDG_RUNTIME_DIR/velnor-test/instance.lock"
expect 3 "socket: a lock file that is a link" "$probe" socket hold
XDG_RUNTIME_DIR= expect 5 "socket: no runtime folder" "$probe" socket hold

((failures == 0)) || exit 1
echo PASS
