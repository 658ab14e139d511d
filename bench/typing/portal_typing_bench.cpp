// Types the benchmark text into a Qt window through the desktop portal, in the desktop session
// it runs in (tests/kde/with-kde, tests/gnome/with-gnome), and prints characters per second and
// wrong characters: of all, and of those the session's layout holds (the desktop drops the
// others). The clock starts once the window is raised and the session open, so the consent
// that GNOME asks for at every session is not counted; it is given as a user gives it.
// On the nested GNOME Shell of with-gnome the text is mapped to the first level of the de layout:
// nested mutter types no shifted characters (tests/gnome/gnome_typing_test.cpp says why).
// portal_typing_bench [MICROSECONDS]: the pause after each modifier event, the desktop's own by
// default.
#include <QCoreApplication>
#include <QDBusConnection>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "base/keys.h"
#include "consent_answer.h"
#include "platform/keystroke_router.h"
#include "platform/portal/gnome_shell_windows.h"
#include "platform/portal/kwin_windows.h"
#include "platform/portal/portal_backend.h"
#include "platform/portal/portal_keysyms.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/restore_token_file.h"
#include "platform/portal/session_portal.h"
#include "platform/portal/wayland_keymap.h"
#include "targets.h"
#include "typing_bench_support.h"

namespace skeda {
namespace {

bool WaitForWindow(DesktopWindows& windows, const std::string& title) {
  const Text wanted = FromUtf8(title);
  for (int i = 0; i < 400; ++i) {
    for (const KeystrokeBackend::Window& window : windows.List()) {
      if (window.title == wanted) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The character on the same key of the de layout without Shift or AltGr; ï, which the layout
// lacks, becomes its base letter.
char16_t FirstLevelOfGerman(char16_t c) {
  switch (c) {
    case u'Ä':
      return u'ä';
    case u'Ö':
      return u'ö';
    case u'Ü':
      return u'ü';
    case u'=':
      return u'0';
    case u';':
      return u',';
    case u'€':
      return u'e';
    case u'ï':
      return u'i';
    default:
      return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  }
}

int Main(std::optional<std::chrono::microseconds> after_modifier) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const PortalDesktopKind kind = PortalDesktopOf(desktop ? desktop : "", true);
  const bool gnome = kind == PortalDesktopKind::kGnome;
  PortalPace pace = PaceOf(kind);
  if (after_modifier) pace.after_modifier = *after_modifier;
  std::unique_ptr<DesktopWindows> session_windows;
  if (gnome) {
    session_windows = std::make_unique<GnomeShellWindows>(bus);
  } else {
    session_windows = std::make_unique<KWinWindows>(bus);
  }
  DesktopWindows& windows = *session_windows;
  RestoreTokenFile tokens;
  RemoteDesktopPortal portal(bus, tokens, {});
  PortalBackend backend(windows, portal, KeymapOf(windows), pace);
  KeystrokeRouter router({&backend});
  const std::optional<ActiveKeymap> keymap = KeymapOf(windows)();
  if (!keymap) {
    std::printf("no keymap from the compositor\n");
    return 1;
  }

  std::vector<std::vector<KeyAction>> lines;
  std::string expected;
  std::string held;  // what the layout can type
  for (Text line : MakeBenchLines(GermanWords())) {
    if (gnome) std::transform(line.begin(), line.end(), line.begin(), FirstLevelOfGerman);
    lines.push_back(ParseKeyLine(line + u"{ENTER}").actions);
    expected += ToUtf8(line) + "\n";
    for (char16_t c : line) {
      if (keymap->keysyms.contains(CharacterKeysym(c))) held += ToUtf8(Text(1, c));
    }
    held += "\n";
  }

  const std::string title = "Skeda portal bench";
  QtTarget target(title);
  if (!WaitForWindow(windows, title)) {
    std::printf("the target window did not appear\n");
    return 1;
  }
  if (gnome) std::printf("the text mapped to the first level of the layout\n");
  bool ok = false;
  {
    std::unique_ptr<Process> answer;
    if (gnome) answer = AnswerConsent(Consent::kAllow);
    ok = router.Activate(FromUtf8(title)) && router.Untypable(lines).empty();
  }
  const auto start = std::chrono::steady_clock::now();
  for (const auto& line : lines) ok = ok && router.Type(line);
  router.EndSend();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Whatever is still on its way gets its time to arrive before it is counted.
  const std::string received = target.WaitFor(held, std::chrono::milliseconds(3000));
  const std::u32string want = CodePoints(expected);
  std::printf("%zu characters in %zu lines, layout %s, %lld us after each modifier event\n",
              want.size(), lines.size(), keymap->layout.c_str(),
              static_cast<long long>(pace.after_modifier.count()));
  std::printf(
      "Qt        portal   %8.0f chars/s %6.2f s %5zu wrong of %zu, %zu wrong of the %zu "
      "the layout holds%s\n",
      want.size() / seconds, seconds, WrongCharacters(want, CodePoints(received)), want.size(),
      WrongCharacters(CodePoints(held), CodePoints(received)), CodePoints(held).size(),
      ok ? "" : " (failed)");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace skeda

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::optional<std::chrono::microseconds> after_modifier;
  if (argc > 1) after_modifier = std::chrono::microseconds(std::atol(argv[1]));
  return skeda::Main(after_modifier);
}
