// Types the benchmark text into a Qt and a GTK 4 window through the desktop portal, in the
// desktop session it runs in (tests/kde/with-kde, tests/gnome/with-gnome --headless), and prints
// characters per second and wrong characters: of all, and of those the session's layout holds
// (the desktop drops the others). One session serves both windows, as it serves a run of Skeda;
// the clock starts once the window is raised and the session open, so the consent that GNOME
// asks for is not counted; it is given as a user gives it.
#include <QCoreApplication>
#include <QDBusConnection>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "base/keys.h"
#include "consent_answer.h"
#include "gtk_targets.h"
#include "platform/keystroke_router.h"
#include "platform/portal/gnome_shell_windows.h"
#include "platform/portal/kwin_windows.h"
#include "platform/portal/portal_backend.h"
#include "platform/portal/portal_keysyms.h"
#include "platform/portal/remote_desktop_portal.h"
#include "platform/portal/restore_token_file.h"
#include "platform/portal/session_portal.h"
#include "platform/portal/wayland_keymap.h"
#include "shell_state.h"
#include "targets.h"
#include "typing_bench_support.h"

namespace skeda {
namespace {

bool WaitForWindow(DesktopWindows& windows, const std::string& title) {
  const Text wanted = FromUtf8(title);
  for (int i = 0; i < 400; ++i) {
    const std::vector<KeystrokeBackend::Window> listed = windows.List();
    // Topmost: the window has taken the focus, which GNOME gives with its first frame.
    if (!listed.empty() && listed.front().title == wanted) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int Main() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const PortalDesktopKind kind = PortalDesktopOf(desktop ? desktop : "", true);
  std::unique_ptr<DesktopWindows> session_windows;
  if (kind == PortalDesktopKind::kGnome) {
    session_windows = std::make_unique<GnomeShellWindows>(bus);
    // The shell starts in the overview, under which windows get no focus.
    LeaveOverview(bus);
  } else {
    session_windows = std::make_unique<KWinWindows>(bus);
  }
  DesktopWindows& windows = *session_windows;
  const PortalPace pace = PaceOf(kind);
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
  for (const Text& line : MakeBenchLines(GermanWords())) {
    lines.push_back(ParseKeyLine(line + u"{ENTER}").actions);
    expected += ToUtf8(line) + "\n";
    for (char16_t c : line) {
      if (keymap->keysyms.contains(CharacterKeysym(c))) held += ToUtf8(Text(1, c));
    }
    held += "\n";
  }
  const std::u32string want = CodePoints(expected);
  std::printf("%zu characters in %zu lines, layout %s\n", want.size(), lines.size(),
              keymap->layout.c_str());

  bool all = true;
  for (const char* name : {"Qt", "GTK 4"}) {
    const std::string title = std::string("Skeda portal bench ") + name;
    std::unique_ptr<TypingTarget> target;
    if (name[0] == 'Q') {
      target = std::make_unique<QtTarget>(title);
    } else {
      target = std::make_unique<Gtk4Target>(title);
    }
    if (!WaitForWindow(windows, title)) {
      std::printf("%s: the target window did not appear\n", name);
      return 1;
    }
    bool ok = false;
    {
      std::unique_ptr<Process> answer;
      if (kind == PortalDesktopKind::kGnome && !portal.IsOpen())
        answer = AnswerConsent(Consent::kAllow);
      ok = router.Activate(FromUtf8(title));
      // As the sender does; the layout's lack of ï is counted, not refused.
      router.Untypable(lines);
    }
    const auto start = std::chrono::steady_clock::now();
    for (const auto& line : lines) ok = ok && router.Type(line);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    router.EndSend();
    // Whatever is still on its way gets its time to arrive before it is counted.
    const std::string received = target->WaitFor(held, std::chrono::milliseconds(3000));
    std::printf(
        "%-6s portal %8.0f chars/s %6.2f s %5zu wrong of %zu, %zu wrong of the %zu the "
        "layout holds%s\n",
        name, want.size() / seconds, seconds, WrongCharacters(want, CodePoints(received)),
        want.size(), WrongCharacters(CodePoints(held), CodePoints(received)),
        CodePoints(held).size(), ok ? "" : " (failed)");
    // Where the text went wrong first, against what should have come (all of it, or what the
    // layout holds, whichever is nearer), to tell a lost key from one out of order.
    const std::u32string got = CodePoints(received);
    const std::size_t wrong_all = WrongCharacters(want, got);
    const std::u32string held_text = CodePoints(held);
    const std::u32string& meant = wrong_all <= WrongCharacters(held_text, got) ? want : held_text;
    const auto [at, _] = std::mismatch(meant.begin(), meant.end(), got.begin(), got.end());
    if (WrongCharacters(meant, got) > 0 && at != meant.end()) {
      const auto from = static_cast<std::size_t>(at - meant.begin());
      const auto part = [from](const std::u32string& text) {
        const std::size_t start = from < 10 ? 0 : from - 10;
        const std::u32string piece = text.substr(std::min(start, text.size()), 30);
        return QString::fromUcs4(piece.data(), static_cast<qsizetype>(piece.size()))
            .replace(QLatin1Char('\n'), QLatin1Char('|'))
            .toStdString();
      };
      std::printf("       first wrong at %zu: meant \"%s\", came \"%s\"\n", from,
                  part(meant).c_str(), part(got).c_str());
    }
    all = all && ok;
  }
  return all ? 0 : 1;
}

}  // namespace
}  // namespace skeda

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return skeda::Main();
}
