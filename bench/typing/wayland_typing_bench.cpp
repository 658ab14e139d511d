// Types a 2,000-character text with umlauts, the euro sign and Cyrillic into foot, a Qt window
// and LibreOffice Writer (gtk3 on Wayland) under sway, through the sender and through `wtype`,
// and prints characters per second and wrong characters.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_targets.h"
#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "no_events.h"
#include "platform/keystroke_router.h"
#include "platform/wayland/wayland_backend.h"
#include "sending/keystroke_sender.h"
#include "typing_bench_support.h"
#include "wayland_targets.h"

namespace skeda {
namespace {

// Types into the window whose title begins with the title and prints how it went.
void MeasureIn(const std::string& name, TypingTarget& target, const std::string& title,
               const Method& method, const std::string& expected) {
  auto start = std::chrono::steady_clock::now();
  bool ok = method.type(title);
  // The time runs until the whole text has arrived, or until it stops coming.
  std::string received = target.WaitFor(expected, std::chrono::milliseconds(10000));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::u32string want = CodePoints(expected);
  std::printf("%-6s %-7s %8.0f chars/s %6.2f s %5zu wrong of %zu%s\n", name.c_str(),
              method.name.c_str(), want.size() / seconds, seconds,
              WrongCharacters(want, CodePoints(received)), want.size(), ok ? "" : " (failed)");
}

void Measure(WaylandBackend& backend, const std::string& target_kind, const Method& method,
             const std::string& expected) {
  static int run = 0;
  std::string title = "Skeda bench " + target_kind + " " + std::to_string(++run);
  std::unique_ptr<TypingTarget> target;
  if (target_kind == "Qt") {
    target = std::make_unique<QtWaylandTarget>(title);
  } else {
    target = std::make_unique<FootTarget>(title);
  }
  if (!WaitForToplevel(backend, title)) {
    std::printf("%-6s %-7s window did not appear\n", target_kind.c_str(), method.name.c_str());
    return;
  }
  MeasureIn(target_kind, *target, title, method, expected);
  target->Close();
}

// Writer starts once for both ways; its document is emptied before each.
void MeasureWriter(WaylandBackend& backend, const std::vector<Method>& methods,
                   const std::string& expected) {
  WriterTarget writer(backend);
  bool shown = WaitForToplevelBeginning(backend, writer.title(), std::chrono::seconds(90));
  for (const Method& method : methods) {
    if (!shown || !writer.Clear()) {
      std::printf("%-6s %-7s could not be emptied\n", "Writer", method.name.c_str());
      continue;
    }
    MeasureIn("Writer", writer, writer.title(), method, expected);
  }
}

int Main() {
  std::vector<Text> words = GermanWords();
  for (const char16_t* word : {u"Жёлтый", u"привет", u"СЪЕШЬ", u"ещё", u"этих", u"булок"}) {
    words.emplace_back(word);
  }
  const BenchText text = MakeBenchText(words);
  const Text& keys = text.keys;
  const std::string& expected = text.expected;

  MacroDefinition definition;
  WaylandBackend backend;
  KeystrokeRouter router({&backend});
  ThreadSleeper sleeper;
  NoEvents events;
  KeystrokeSender sender(definition, router, router, sleeper, events);

  const std::vector<Method> methods = {
      {"sender",
       [&](const std::string& title) {
         definition.target_application = FromUtf8(title);
         return sender.SendToApplication(keys);
       }},
      {"wtype",
       [&](const std::string& title) {
         return RunShell("swaymsg -q " + ShellQuote("[title=\"^" + title + "\"]") +
                         " focus && wtype -- " + ShellQuote(expected));
       }},
  };
  std::printf("%zu characters in %zu lines (umlauts, euro sign, Cyrillic), sway, layout us\n",
              CodePoints(expected).size(), text.lines);
  for (const char* target : {"foot", "Qt"}) {
    for (const Method& method : methods) Measure(backend, target, method, expected);
  }
  MeasureWriter(backend, methods, expected);
  return 0;
}

}  // namespace
}  // namespace skeda

int main() {
  return skeda::Main();
}
