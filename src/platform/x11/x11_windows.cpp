#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

namespace skeda {

// The length of 1 << 16 counts 32-bit units, so at most 65536 items are read. A missing property
// or one of another type also returns Success, which is why the actual type and format are
// compared too.
std::vector<unsigned long> ListProperty(Display* display, Window window, const char* property,
                                        Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytes_after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1 << 16, False,
                         type, &actual_type, &format, &count, &bytes_after, &data) == Success &&
      actual_type == type && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
    // The count is in items, not bytes: three windows give count 3, though they fill 24 bytes
    // where a long has 8.
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

bool HasEwmhActivation(Display* display) {
  Window root = DefaultRootWindow(display);
  std::vector<unsigned long> check =
      ListProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  // A stale check window of a window manager that has gone does not carry the property.
  std::vector<unsigned long> again =
      ListProperty(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  // The root names a check window, and that window must name itself: if the root says 50, window
  // 50 has to say 50 as well.
  if (again.empty() || again[0] != check[0]) return false;
  std::vector<unsigned long> supported = ListProperty(display, root, "_NET_SUPPORTED", XA_ATOM);
  Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  return std::find(supported.begin(), supported.end(), active) != supported.end();
}

std::vector<Window> TopLevelWindows(Display* display, bool ewmh) {
  Window root = DefaultRootWindow(display);
  std::vector<Window> windows;
  if (ewmh) {
    std::vector<unsigned long> list =
        ListProperty(display, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    // This list is ordered by age, oldest first, so after the reversal below the newest window
    // leads instead of the topmost.
    if (list.empty()) list = ListProperty(display, root, "_NET_CLIENT_LIST", XA_WINDOW);
    windows.assign(list.begin(), list.end());
  } else {
    Window root_return = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root_return, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Menus and tooltips set override_redirect and are left out, as are unmapped windows. A
        // child that closed since the tree was read yields zero here and is skipped.
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect) {
          windows.push_back(children[i]);
        }
      }
    }
    if (children != nullptr) XFree(children);
  }
  // Both lists run from the bottom of the stack to the top.
  std::reverse(windows.begin(), windows.end());
  return windows;
}

Text WindowTitle(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long bytes_after = 0;
  unsigned char* data = nullptr;
  Text title;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1 << 16,
                         False, utf8, &actual_type, &format, &count, &bytes_after,
                         &data) == Success &&
      actual_type == utf8 && format == 8 && count > 0) {
    title = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), count));
  }
  if (data != nullptr) XFree(data);
  // A missing, mistyped or empty _NET_WM_NAME falls through to the older property.
  if (!title.empty()) return title;

  XTextProperty name;
  if (!XGetWMName(display, window, &name)) return title;
  if (name.encoding == XA_STRING) {
    // STRING is ISO 8859-1: every byte is its own code point.
    for (unsigned long i = 0; i < name.nitems; ++i) title.push_back(name.value[i]);
  } else {
    char** list = nullptr;
    int items = 0;
    // Success is 0 and errors are negative, while a positive result counts characters that could
    // not be converted. A result of 2 therefore still brings a usable list.
    if (Xutf8TextPropertyToTextList(display, &name, &list, &items) >= Success && items > 0) {
      title = FromUtf8(list[0]);
    }
    if (list != nullptr) XFreeStringList(list);
  }
  if (name.value != nullptr) XFree(name.value);
  return title;
}

std::optional<Window> ActiveWindow(Display* display) {
  std::vector<unsigned long> active =
      ListProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (active.empty() || active[0] == None) return std::nullopt;
  return active[0];
}

Window FocusWindow(Display* display) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

Window ParentWindow(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
  if (children != nullptr) XFree(children);
  return parent;
}

bool HasFocusWithin(Display* display, Window window) {
  Window root = DefaultRootWindow(display);
  // Focus often sits on an inner widget, so the loop climbs: with focus on 30 inside 20 inside 10,
  // asking for 10 compares 30, 20, then 10. PointerRoot is no real window and must not be queried.
  // A failed parent lookup gives None and ends the climb.
  for (Window focus = FocusWindow(display); focus != None && focus != PointerRoot && focus != root;
       focus = ParentWindow(display, focus)) {
    if (focus == window) return true;
  }
  return false;
}

bool IsActive(Display* display, bool ewmh, Window window) {
  if (ewmh && ActiveWindow(display) != window) return false;
  return HasFocusWithin(display, window);
}

bool AnswersPing(Display* display, Window window) {
  Atom* protocols = nullptr;
  int count = 0;
  // Zero means the window has no protocol list, so there is nothing to search or free.
  if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
  Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  bool answers = std::find(protocols, protocols + count, ping) != protocols + count;
  XFree(protocols);
  return answers;
}

}  // namespace skeda
