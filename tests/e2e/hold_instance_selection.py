#!/usr/bin/python3
# An X client that is no instance of the program but owns its instance
# selection: says "owned" and waits to be ended, reading nothing.
#   hold_instance_selection.py SELECTION_NAME
import sys
import time

from Xlib import X, display

d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly)
window.set_selection_owner(d.intern_atom(sys.argv[1]), X.CurrentTime)
d.sync()
print("owned", flush=True)
while True:
    time.sleep(1)
