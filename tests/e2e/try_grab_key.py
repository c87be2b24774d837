#!/usr/bin/python3
# Whether another program could take a key combination now: grabs it on the
# root window, with every Lock and NumLock variant, lets go and ends with
# status 0 when the server allowed it, 1 when another client holds it.
#   try_grab_key.py MODIFIERS KEYSYM_NAME   e.g. try_grab_key.py ctrl+alt d
import sys

from Xlib import X, XK, display, error

MASKS = {"ctrl": X.ControlMask, "alt": X.Mod1Mask, "shift": X.ShiftMask}

d = display.Display()
root = d.screen().root
modifiers = 0
for name in sys.argv[1].split("+"):
    modifiers |= MASKS[name]
keycode = d.keysym_to_keycode(XK.string_to_keysym(sys.argv[2]))
refused = error.CatchError(error.BadAccess)
for extra in (0, X.LockMask, X.Mod2Mask, X.LockMask | X.Mod2Mask):
    root.grab_key(keycode, modifiers | extra, True, X.GrabModeAsync, X.GrabModeAsync,
                  onerror=refused)
d.sync()
held = refused.get_error() is not None
for extra in (0, X.LockMask, X.Mod2Mask, X.LockMask | X.Mod2Mask):
    root.ungrab_key(keycode, modifiers | extra)
d.sync()
print("held by another client" if held else "free")
sys.exit(1 if held else 0)
