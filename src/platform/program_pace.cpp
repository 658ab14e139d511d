#include "platform/program_pace.h"

#include "platform/process_idle.h"

namespace skeda {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A target that settles has done so once it has used almost no processor time for this long;
// one that stays busy is waited for no longer than the limit.
constexpr milliseconds kSettled(4);
constexpr milliseconds kSettleLimit(200);

}  // namespace

TargetPace PaceOfProgram(std::string_view window_class) {
  TargetPace pace;
  // LibreOffice, with its gtk3 and its X11 plugin, on X11 and on Wayland, puts line breaks and
  // emoji out of their places and looks key codes up late while keys come faster than it
  // handles them; at one key a millisecond, with a rest after each line break and around each
  // emoji, it keeps up. It answers pings before it has handled the keys sent ahead of them, and
  // on Wayland it drops the emoji that come in the first milliseconds after it got the focus.
  if (window_class.starts_with("libreoffice") || window_class.starts_with("soffice")) {
    pace.per_key = microseconds(1000);
    pace.after_line_end = milliseconds(20);
    pace.around_astral = milliseconds(20);
    pace.before_map_change = milliseconds(100);
    pace.after_focus = milliseconds(50);
    // Under load the rests above are not enough: a line break came ten keys late.
    pace.executable = "soffice.bin";
  }
  return pace;
}

void LetSettle(const TargetPace& pace) {
  if (pace.settling_process != 0) {
    WaitUntilProcessIdle(pace.settling_process, kSettled, kSettleLimit);
  }
}

}  // namespace skeda
