#!/usr/bin/python3
# Selection owners that misbehave, or carry more than most, for the capture
# tests.  Each shows a small window titled "owner-MODE" (so that it can be
# given the focus), owns the selections named below, says "owning" on
# standard output and serves until it is ended.
#   selection_owner.py endless   PRIMARY and CLIPBOARD: every text is sent in
#                                pieces (INCR) that never end, small ones
#                                appended one after another without waiting
#                                for the requestor, so that a new value of the
#                                property is always there
#   selection_owner.py flood     PRIMARY and CLIPBOARD: pieces as large as a
#                                request takes, each after the requestor took
#                                the one before, and never an end
#   selection_owner.py silent    PRIMARY and CLIPBOARD: no request is answered
#   selection_owner.py dies      PRIMARY and CLIPBOARD: the first text request
#                                gets one piece, then the program ends
#   selection_owner.py file PATH CLIPBOARD: the bytes of PATH as UTF8_STRING,
#                                in pieces when larger than one request
#   selection_owner.py text PATH PRIMARY and CLIPBOARD: the same
import os
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

mode = sys.argv[1]
d = display.Display()
# Writes to a requestor that has gone away are expected here: stop them.
gone = set()
d.set_error_handler(lambda err, request: gone.add(getattr(err, "resource_id", 0)))
screen = d.screen()
window = screen.root.create_window(0, 500, 220, 60, 0, screen.root_depth,
                                   background_pixel=screen.white_pixel,
                                   event_mask=X.PropertyChangeMask)
window.set_wm_name("owner-" + mode)
window.map()

atom = lambda name: d.intern_atom(name)
CLIPBOARD, TARGETS, INCR, UTF8 = atom("CLIPBOARD"), atom("TARGETS"), atom("INCR"), atom("UTF8_STRING")
# What one ChangeProperty request can carry here (python-xlib sends no big
# requests), less its header.
PIECE = (d.display.info.max_request_length * 4 - 64) // 4 * 4

serves_file = mode in ("file", "text")
data = open(sys.argv[2], "rb").read() if serves_file else b""
selections = [CLIPBOARD] if mode == "file" else [Xatom.PRIMARY, CLIPBOARD]

# A time the server has seen, from a change to our own window.
window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"owner-" + mode.encode())
while True:
    e = d.next_event()
    if e.type == X.PropertyNotify and e.window == window:
        since = e.time
        break
for selection in selections:
    window.set_selection_owner(selection, since)
d.sync()
print("owning", flush=True)

# (requestor, property) -> (requestor, offset into data, or None for pieces
# without end).
transfers = {}
served = 0


def notify(request, prop):
    reply = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                  selection=request.selection, target=request.target,
                                  property=prop)
    request.requestor.send_event(reply)


def start_incr(request, prop, offset, size):
    request.requestor.change_attributes(event_mask=X.PropertyChangeMask)
    request.requestor.change_property(prop, INCR, 32, [size])
    transfers[(request.requestor.id, prop)] = (request.requestor, offset)
    notify(request, prop)


while True:
    for key in [k for k in transfers if k[0] in gone]:
        del transfers[key]
    streams = [(r, k[1]) for k, (r, offset) in transfers.items() if offset is None]
    if mode == "endless" and streams and not d.pending_events():
        for requestor, prop in streams:
            requestor.change_property(prop, UTF8, 8, b"x" * 16, X.PropModeAppend)
        d.flush()
        continue
    e = d.next_event()
    if e.type == X.SelectionRequest:
        prop = e.property or e.target
        if mode == "silent":
            continue
        if e.target == TARGETS:
            e.requestor.change_property(prop, Xatom.ATOM, 32, [TARGETS, UTF8, Xatom.STRING])
            notify(e, prop)
        elif e.target not in (UTF8, Xatom.STRING):
            notify(e, X.NONE)
        elif serves_file and len(data) <= PIECE:
            e.requestor.change_property(prop, e.target, 8, data)
            notify(e, prop)
        elif serves_file:
            start_incr(e, prop, 0, len(data))
        else:
            start_incr(e, prop, None, 1 << 20)
    elif e.type == X.PropertyNotify and e.state == X.PropertyDelete:
        key = (e.window.id, e.atom)
        if key not in transfers:
            continue
        requestor, offset = transfers[key]
        if mode == "dies" and served == 1:
            os._exit(0)
        served += 1
        if offset is None:
            if mode in ("flood", "dies"):
                requestor.change_property(e.atom, UTF8, 8, b"x" * (PIECE if mode == "flood" else 16))
        else:
            # The last piece is empty: the end of the transfer.
            piece = data[offset:offset + PIECE]
            requestor.change_property(e.atom, UTF8, 8, piece)
            if piece:
                transfers[key] = (requestor, offset + PIECE)
            else:
                del transfers[key]
        d.flush()
