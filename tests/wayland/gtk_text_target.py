#!/usr/bin/env python3
# A GTK window with one text view, the target of typing tests: gtk_text_target.py TITLE FILE.
# SIGUSR1 writes the view's text to FILE (UTF-8); SIGTERM writes it and quits.
import os
import signal
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    title, path = sys.argv[1], sys.argv[2]
    window = Gtk.Window(title=title)
    window.set_default_size(600, 400)
    view = Gtk.TextView()
    window.add(view)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()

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
        Gtk.main_quit()
        return GLib.SOURCE_REMOVE

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, on_usr1)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, on_term)
    Gtk.main()


main()
