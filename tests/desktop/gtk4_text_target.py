#!/usr/bin/env python3
# A GTK 4 window with one text view, the target of the desktop typing tests:
# gtk4_text_target.py TITLE FILE. SIGUSR1 writes the view's text to FILE (UTF-8); SIGTERM writes
# it and quits.
import os
import signal
import sys

import gi

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    title, path = sys.argv[1], sys.argv[2]
    loop = GLib.MainLoop()
    window = Gtk.Window(title=title)
    window.set_default_size(600, 400)
    view = Gtk.TextView()
    window.set_child(view)
    window.connect("close-request", lambda *_: loop.quit())
    window.present()
    view.grab_focus()

    def write():
        buffer = view.get_buffer()
        text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
        partial = path + ".part"
        with open(partial, "w", encoding="utf-8") as file:
            file.write(text)
        os.replace(partial, path)

    def on_usr1():
        write()
        return GLib.SOURCE_CONTINUE

    def on_term():
        write()
        loop.quit()
        return GLib.SOURCE_REMOVE

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, on_usr1)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, on_term)
    loop.run()


main()
