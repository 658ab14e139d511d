// Types a 2,000-character text with umlauts into a Qt window and a terminal, through the
// sender and through `xdotool type`, and prints characters per second and wrong characters.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/macro_definition.h"
#include "platform/waiting.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_key_typer.h"
#include "platform/x11/x11_window_activator.h"
#include "sending/keystroke_sender.h"
#include "targets.h"
#include "typing_text.h"

namespace skeda {
namespace {

class NoEvents final : public EventPump {
 public:
  void ProcessEvents() override {}
};

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct Method {
  std::string name;
  std::function<bool(const std::string& title)> type;
};

void Measure(const std::string& target_kind, const Method& method, const std::string& expected) {
  static int run = 0;
  std::string title = "Skeda bench " + target_kind + " " + std::to_string(++run);
  std::unique_ptr<TypingTarget> target;
  if (target_kind == "Qt") {
    target = std::make_unique<QtTarget>(title);
  } else {
    target = std::make_unique<TerminalTarget>(title);
  }
  // After `xdotool type`, the window manager may still be busy with its many map changes.
  if (!WaitForWindow(title, std::chrono::minutes(3))) {
    std::printf("%-9s %-22s window did not appear\n", target_kind.c_str(), method.name.c_str());
    return;
  }
  auto start = std::chrono::steady_clock::now();
  bool ok = method.type(title);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Whatever is still on its way gets its time to arrive before it is counted.
  std::string received = target->WaitFor(expected, std::chrono::milliseconds(3000));
  std::u32string want = CodePoints(expected);
  std::printf("%-9s %-22s %8.0f chars/s %6.2f s %5zu wrong of %zu%s\n", target_kind.c_str(),
              method.name.c_str(), want.size() / seconds, seconds,
              WrongCharacters(want, CodePoints(received)), want.size(), ok ? "" : " (failed)");
  target->Close();
}

int Main() {
  std::vector<Text> lines = MakeTypingLines();
  Text keys;
  std::string expected;
  for (const Text& line : lines) {
    if (!keys.empty()) keys += u"\r\n";
    keys += line + u"{ENTER}";
    expected += ToUtf8(line) + "\n";
  }

  MacroDefinition definition;
  X11Display display;
  X11WindowActivator activator(display);
  X11KeyTyper typer(display);
  ThreadSleeper sleeper;
  NoEvents events;
  KeystrokeSender sender(definition, activator, typer, sleeper, events);

  auto xdotool = [&](const std::string& options) {
    return [&, options](const std::string& title) {
      return RunShell("xdotool search --name " + ShellQuote(title) +
                      " windowactivate --sync type " + options + " " + ShellQuote(expected) +
                      " >/dev/null 2>&1");
    };
  };
  const std::vector<Method> methods = {
      {"sender",
       [&](const std::string& title) {
         definition.target_application = FromUtf8(title);
         return sender.SendToApplication(keys);
       }},
      {"xdotool type", xdotool("")},
      {"xdotool type --delay 0", xdotool("--delay 0")},
  };
  std::printf("%zu characters in %zu lines, layout us\n", CodePoints(expected).size(),
              lines.size());
  for (const char* target : {"Qt", "terminal"}) {
    for (const Method& method : methods) {
      Measure(target, method, expected);
    }
  }
  return 0;
}

}  // namespace
}  // namespace skeda

int main() {
  return skeda::Main();
}
