/*
 * Starts a Python GTK 4 script as a typing target, held to Wayland.
 */
#include "gtk4_target.h"

namespace skeda {

Gtk4Target::Gtk4Target(const std::string& title)
    : TypingTarget(title, TempFile("skeda-gtk4"),
                   {"/usr/bin/python3", SKEDA_GTK4_TEXT_TARGET, title}, {"GDK_BACKEND=wayland"}) {}

}  // namespace skeda
