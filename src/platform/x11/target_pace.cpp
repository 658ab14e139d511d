#include "platform/x11/target_pace.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string_view>

namespace skeda {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

bool StartsWith(const char* text, std::string_view prefix) {
  return text != nullptr && std::string_view(text).substr(0, prefix.size()) == prefix;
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
  }
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return pace;
}

}  // namespace skeda
