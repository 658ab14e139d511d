#include "platform/x11/target_pace.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace skeda {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

bool StartsWith(const char* text, std::string_view prefix) {
  return text != nullptr && std::string_view(text).substr(0, prefix.size()) == prefix;
}

// The process that owns the window, where it says so and runs on this machine; 0 otherwise.
int LocalProcessOf(Display* display, unsigned long window) {
  XTextProperty machine{};
  if (!XGetWMClientMachine(display, window, &machine)) return 0;
  std::string client(reinterpret_cast<const char*>(machine.value), machine.nitems);
  XFree(machine.value);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || client != host) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  int pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1) {
    pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return pid;
}

}  // namespace

TargetPace PaceOf(Display* display, unsigned long window) {
  TargetPace pace;
  XClassHint hint{};
  if (window == None || !XGetClassHint(display, window, &hint)) return pace;
  // LibreOffice, with its gtk3 and its X11 plugin, puts line breaks and emoji out of their
  // places and looks key codes up late while keys come faster than it handles them; at one key a
  // millisecond, with a rest after each line break and around each emoji, it keeps up. It answers
  // pings before it has handled the keys sent ahead of them.
  if (StartsWith(hint.res_name, "libreoffice") || StartsWith(hint.res_class, "libreoffice")) {
    pace.per_key = microseconds(1000);
    pace.after_line_end = milliseconds(20);
    pace.around_astral = milliseconds(20);
    pace.before_map_change = milliseconds(100);
    // Under load the rests above are not enough: a line break came ten keys late.
    pace.settling_process = LocalProcessOf(display, window);
  }
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return pace;
}

}  // namespace skeda
