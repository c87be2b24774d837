#!/usr/bin/env python3
"""Crowds the instance socket for instance_registry_test.sh: keeps SILENT
connections open that write nothing, and SLOW ones that declare a request
and then write a byte every tenth of a second, each opened again as soon as
the instance closes it, for SECONDS.
  socket_flood.py SOCKET SECONDS SILENT SLOW"""
import socket
import sys
import time

path, seconds, silent, slow = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
slots = [None] * (silent + slow)
opened = 0


def connect(index):
    global opened
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    try:
        s.connect(path)
    except (BlockingIOError, ConnectionRefusedError, FileNotFoundError):
        s.close()
        return None
    opened += 1
    if index >= silent:
        try:
            s.send(b"\x00\x00\x01\x00")  # 256 bytes to come
        except OSError:
            pass
    return s


def closed_by_peer(s):
    try:
        return s.recv(16) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True


end = time.monotonic() + seconds
while time.monotonic() < end:
    for i, s in enumerate(slots):
        if s is not None and closed_by_peer(s):
            s.close()
            s = None
        if s is None:
            s = connect(i)
        elif i >= silent:
            try:
                s.send(b"x")
            except OSError:
                pass
        slots[i] = s
    time.sleep(0.1)
print(opened)
