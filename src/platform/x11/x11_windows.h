// Window facts the desktop publishes: titles, the client list, the active window, focus.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "base/text.h"

namespace skeda {

// The 32-bit items of a property of the given type (windows, atoms, cardinals).
std::vector<unsigned long> ListProperty(Display* display, Window window, const char* property,
                                        Atom type);

// True when a window manager supporting EWMH activation manages the screen.
bool HasEwmhActivation(Display* display);

// The managed top-level windows, topmost first.
std::vector<Window> TopLevelWindows(Display* display, bool ewmh);

// The title: _NET_WM_NAME, else WM_NAME; empty when it has none.
Text WindowTitle(Display* display, Window window);

// The window named by _NET_ACTIVE_WINDOW, if any.
std::optional<Window> ActiveWindow(Display* display);

// The window that has the keyboard focus (None or PointerRoot when no window has it).
Window FocusWindow(Display* display);

// The parent of a window; None for the root or a window that has gone.
Window ParentWindow(Display* display, Window window);

// True when the keyboard focus is on the window or inside it.
bool HasFocusWithin(Display* display, Window window);

// True when the top-level window is the active one, where the window manager tells (ewmh), and
// the keyboard focus is on it or inside it: a program may move the focus between windows of
// its own.
bool IsActive(Display* display, bool ewmh, Window window);

// True when the window answers _NET_WM_PING.
bool AnswersPing(Display* display, Window window);

}  // namespace skeda
