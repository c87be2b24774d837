#!/usr/bin/python3
# Another program holding a key combination: grabs it on the root window with
# every Lock and NumLock variant, says "grabbed" and waits to be ended.
#   grab_hot_key.py KEYSYM_NAME   e.g. grab_hot_key.py q  (Ctrl+Q)
import sys
import time

from Xlib import X, XK, display

d = display.Display()
root = d.screen().root
keycode = d.keysym_to_keycode(XK.string_to_keysym(sys.argv[1]))
for extra in (0, X.LockMask, X.Mod2Mask, X.LockMask | X.Mod2Mask):
    root.grab_key(keycode, X.ControlMask | extra, True, X.GrabModeAsync, X.GrabModeAsync)
d.sync()
print("grabbed", flush=True)
while True:
    time.sleep(1)
