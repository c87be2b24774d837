#!/usr/bin/python3
"""Prints the desktop-file ID, name and file of each entry that GLib's
application list, as application menus use it, would show."""
import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

for app in Gio.AppInfo.get_all():
    if app.should_show():
        print(f"{app.get_id()}\t{app.get_name()}\t{app.get_filename()}")
