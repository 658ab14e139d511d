/*
 * Picks the pace for a window by looking up its WM_CLASS instance name, then its class name, and
 * adds the owning process only when one of them is known.
 */
#include "platform/x11/target_pace.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <string>

namespace skeda {
namespace {

// The process that owns the window, where it says so and runs on this machine; 0 otherwise.
int LocalProcessOf(Display* display, unsigned long window) {
  XTextProperty machine{};
  if (!XGetWMClientMachine(display, window, &machine)) return 0;
  std::string client(reinterpret_cast<const char*>(machine.value), machine.nitems);
  XFree(machine.value);
  char host[256] = {};
  // A process id means something only on its own machine; the names must match exactly, so "pc"
  // against "pc.lan" gives 0.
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
    // Xlib hands out format 32 items as longs, even where a long has 64 bits.
    pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
  }
  // A property of another type still brings a buffer, so freeing it does not depend on the check
  // above.
  if (data != nullptr) XFree(data);
  return pid;
}

}  // namespace

TargetPace PaceOf(Display* display, unsigned long window) {
  TargetPace pace;
  XClassHint hint{};
  if (window == None || !XGetClassHint(display, window, &hint)) return pace;
  pace = PaceOfProgram(hint.res_name != nullptr ? hint.res_name : "");
  if (pace.executable.empty())
    pace = PaceOfProgram(hint.res_class != nullptr ? hint.res_class : "");
  if (!pace.executable.empty()) pace.settling_process = LocalProcessOf(display, window);
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return pace;
}

}  // namespace skeda
