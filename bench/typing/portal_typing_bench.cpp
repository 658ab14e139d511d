// Types the benchmark text into a Qt window through the desktop portal, in the desktop session
// it runs in (tests/kde/with-kde), and prints characters per second and wrong characters: of
// all, and of those the session's layout holds (the desktop drops the others).
// portal_typing_bench [MICROSECONDS]: the pause after each key event.
#include <QCoreApplication>
#include <QDBusConnection>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/keys.h"
#include "platform/keystroke_router.h"
#include "platform/portal/kwin_windows.h"
#include "platform/portal/portal_backend.h"
#include "platform/portal/portal_keysyms.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/restore_token_file.h"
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

int Main(std::chrono::microseconds pace) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  KWinWindows windows(bus);
  RestoreTokenFile tokens;
  RemoteDesktopPortal portal(bus, tokens, {});
  PortalBackend backend(windows, portal, ReadActiveKeymap, pace);
  KeystrokeRouter router({&backend});
  const std::optional<ActiveKeymap> keymap = ReadActiveKeymap();
  if (!keymap) {
    std::printf("no keymap from the compositor\n");
    return 1;
  }

  std::vector<std::vector<KeyAction>> lines;
  std::string expected;
  std::string held;  // what the layout can type
  for (const Text& line : MakeBenchLines(GermanWords())) {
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
  const auto start = std::chrono::steady_clock::now();
  bool ok = router.Activate(FromUtf8(title));
  for (const auto& line : lines) ok = ok && router.Type(line);
  router.EndSend();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Whatever is still on its way gets its time to arrive before it is counted.
  const std::string received = target.WaitFor(held, std::chrono::milliseconds(3000));
  const std::u32string want = CodePoints(expected);
  std::printf("%zu characters in %zu lines, layout %s, %lld us between keys\n", want.size(),
              lines.size(), keymap->layout.c_str(), static_cast<long long>(pace.count()));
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
  // The pause after each key event, in microseconds: the back end's own by default.
  return skeda::Main(std::chrono::microseconds(argc > 1 ? std::atol(argv[1]) : 1000));
}
