#!/usr/bin/env python3
"""A relay between Wayland clients and the compositor, so that a test can cut
one client's connection as a compositor would: bytes and passed file
descriptors are forwarded both ways unchanged.

    wayland_relay.py LISTEN UPSTREAM CONTROL LOG

LISTEN is the socket the clients connect to (WAYLAND_DISPLAY), UPSTREAM the
compositor's.  Lines written to the FIFO CONTROL:
    cut PID INDEX   closes PID's INDEX-th connection (0 is its first)
LOG gets "listening", "accepted PID INDEX", "cut PID INDEX" or
"no connection PID INDEX", one a line.
"""
import os
import socket
import struct
import sys
import threading

MAX_FDS = 253  # the kernel's limit for one message

listen_path, upstream_path, control_path, log_path = sys.argv[1:5]
lock = threading.Lock()
connections = {}  # (pid, index) -> (client, upstream)
log = open(log_path, "a", buffering=1)


def say(line):
    with lock:
        log.write(line + "\n")


def cut(pair):
    for end in pair:
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def forward(source, target, pair):
    try:
        while True:
            data, fds, _, _ = socket.recv_fds(source, 65536, MAX_FDS)
            if not data:
                break
            try:
                if fds:
                    socket.send_fds(target, [data], fds)
                else:
                    target.sendall(data)
            finally:
                for fd in fds:
                    os.close(fd)
    except OSError:
        pass
    cut(pair)


def control():
    if not os.path.exists(control_path):
        os.mkfifo(control_path)
    while True:
        with open(control_path) as commands:
            for line in commands:
                words = line.split()
                if len(words) != 3 or words[0] != "cut":
                    say("unknown command " + line.strip())
                    continue
                key = (int(words[1]), int(words[2]))
                with lock:
                    pair = connections.get(key)
                if pair is None:
                    say("no connection %d %d" % key)
                else:
                    cut(pair)
                    say("cut %d %d" % key)


def main():
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    if os.path.exists(listen_path):
        os.unlink(listen_path)
    server.bind(listen_path)
    server.listen(16)
    threading.Thread(target=control, daemon=True).start()
    say("listening")
    counts = {}
    while True:
        client, _ = server.accept()
        pid, _, _ = struct.unpack("3i", client.getsockopt(
            socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i")))
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            upstream.connect(upstream_path)
        except OSError as error:
            say("upstream refused: %s" % error)
            client.close()
            continue
        pair = (client, upstream)
        with lock:
            index = counts.get(pid, 0)
            counts[pid] = index + 1
            connections[(pid, index)] = pair
        say("accepted %d %d" % (pid, index))
        for source, target in ((client, upstream), (upstream, client)):
            threading.Thread(target=forward, args=(source, target, pair), daemon=True).start()


main()
