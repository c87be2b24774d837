#!/usr/bin/python3
"""A keyboard for the GNOME desktop tests: Mutter gives a headless session no
keyboard of its own, and a Wayland program without one never gets the
keyboard focus nor a primary selection.  A remote-desktop session of
Mutter's adds one, kept for the whole test, pressing what it reads from a
FIFO, one command a line (the commands of virtual_keyboard.c):
  chord ctrl+shift+r   modifiers held around the last key (keysym names)
  key Return           one key by keysym name
  type house           characters
It prints "ready" once the keyboard is there, and "ok" (or "error: ...")
after each command.  The session ends with this program's bus connection.
  mutter_keyboard.py FIFO"""
import sys
import time

import gi

from gi.repository import Gio, GLib  # noqa: E402

MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}
# The keysyms of the key names the tests use; printable ASCII is its own keysym.
NAMED = {
    "Return": 0xFF0D, "Escape": 0xFF1B, "Home": 0xFF50, "End": 0xFF57, "Tab": 0xFF09,
    "BackSpace": 0xFF08, "Left": 0xFF51, "Right": 0xFF53, "F12": 0xFFC9,
    "Control_L": 0xFFE3, "Shift_L": 0xFFE1, "Alt_L": 0xFFE9, "Super_L": 0xFFEB,
    "space": 0x20,
}


def keysym(name):
    if name in NAMED:
        return NAMED[name]
    if len(name) == 1 and 0x20 <= ord(name) < 0x7F:
        return ord(name)
    raise ValueError(f"unknown key {name}")


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    service, root = "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"
    reply = bus.call_sync(service, root, service, "CreateSession", None,
                          GLib.VariantType("(o)"), Gio.DBusCallFlags.NONE, 5000)
    session = reply.unpack()[0]
    interface = service + ".Session"

    def call(method, args=None):
        bus.call_sync(service, session, interface, method, args, None,
                      Gio.DBusCallFlags.NONE, 5000)

    call("Start")

    def press(sym, down):
        call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, down)))

    def tap(sym):
        press(sym, True)
        press(sym, False)

    print("ready", flush=True)
    while True:
        with open(sys.argv[1]) as fifo:
            for line in fifo:
                command, _, argument = line.rstrip("\n").partition(" ")
                try:
                    if command == "key":
                        tap(keysym(argument))
                    elif command == "type":
                        for character in argument:
                            tap(keysym(character))
                    elif command == "chord":
                        *held, last = argument.split("+")
                        held = [keysym(MODIFIERS.get(m, m)) for m in held]
                        for sym in held:
                            press(sym, True)
                        tap(keysym(last))
                        for sym in reversed(held):
                            press(sym, False)
                    else:
                        raise ValueError(f"unknown command {command}")
                    # A round trip: Mutter has the keys once a later call is answered.
                    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "GetId", None, None,
                                  Gio.DBusCallFlags.NONE, 5000)
                    time.sleep(0.02)
                    print("ok", flush=True)
                except (ValueError, GLib.Error) as error:
                    print(f"error: {error}", flush=True)


if __name__ == "__main__":
    main()
