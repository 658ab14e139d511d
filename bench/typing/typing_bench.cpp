// Types a 2,000-character text with umlauts into a Qt window, a terminal, LibreOffice Writer
// under its gtk3 and its X11 plugin and a textarea in Chromium and in Firefox, through the
// sender and through `xdotool type` into the same window, and prints characters per second and
// wrong characters.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_targets.h"
#include "routed_sender.h"
#include "targets.h"
#include "typing_bench_support.h"

namespace skeda {
namespace {

void Report(const std::string& target, const std::string& method, double seconds, bool ok,
            const std::string& expected, const std::string& received) {
  std::u32string want = CodePoints(expected);
  std::printf("%-14s %-22s %8.0f chars/s %7.2f s %5zu wrong of %zu%s\n", target.c_str(),
              method.c_str(), want.size() / seconds, seconds,
              WrongCharacters(want, CodePoints(received)), want.size(), ok ? "" : " (failed)");
}

// Types into the target and reports; whatever is still on its way gets its time to arrive
// before it is counted.
void Measure(const std::string& name, TypingTarget& target, const Method& method,
             const std::string& expected) {
  auto start = std::chrono::steady_clock::now();
  bool ok = method.type(target.title());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string received = target.WaitFor(expected, std::chrono::milliseconds(3000));
  Report(name, method.name, seconds, ok, expected, received);
}

// A fresh window for each method: the terminal's text cannot be emptied.
template <typename Target>
void MeasureFresh(const std::string& name, const Method& method, const std::string& expected) {
  static int run = 0;
  Target target("Skeda bench " + name + " " + std::to_string(++run));
  // After `xdotool type`, the window manager may still be busy with its many map changes.
  if (!WaitForWindow(target.title(), std::chrono::minutes(3))) {
    std::printf("%-14s %-22s window did not appear\n", name.c_str(), method.name.c_str());
    return;
  }
  Measure(name, target, method, expected);
}

// One window for every method, emptied before each: these programs start slowly.
template <typename Target>
void MeasureInOne(const std::string& name, Target& target, const std::vector<Method>& methods,
                  const std::string& expected) {
  if (!WaitForWindow(target.title(), std::chrono::minutes(3))) {
    std::printf("%-14s window did not appear\n", name.c_str());
    return;
  }
  for (const Method& method : methods) {
    if (!target.Clear()) {
      std::printf("%-14s %-22s could not be emptied\n", name.c_str(), method.name.c_str());
      continue;
    }
    Measure(name, target, method, expected);
  }
}

int Main() {
  const BenchText text = MakeBenchText(GermanWords());
  const Text& keys = text.keys;
  const std::string& expected = text.expected;

  RoutedSender keys_sent;

  // The keys go through the server: chained after `search`, `type` would send them to the
  // window as synthetic events.
  auto xdotool = [&](const std::string& options) {
    return [&, options](const std::string& title) {
      return RunShell("xdotool search --name " + ShellQuote(title) +
                      " windowactivate --sync >/dev/null 2>&1 && xdotool type " + options + " " +
                      ShellQuote(expected) + " >/dev/null 2>&1");
    };
  };
  const Method send = {"sender",
                       [&](const std::string& title) { return keys_sent.Send(title, keys); }};
  const std::vector<Method> methods = {
      send, {"xdotool type", xdotool("")}, {"xdotool type --delay 0", xdotool("--delay 0")}};
  std::printf("%zu characters in %zu lines, layout us\n", CodePoints(expected).size(), text.lines);
  for (const Method& method : methods) MeasureFresh<QtTarget>("Qt", method, expected);
  for (const Method& method : methods) MeasureFresh<TerminalTarget>("terminal", method, expected);
  {
    WriterTarget gtk3("gtk3");
    WriterTarget x11_plugin("gen");
    ChromiumTarget chromium("Skeda bench Chromium textarea");
    FirefoxTarget firefox("Skeda bench Firefox textarea");
    const std::vector<Method> beside_default = {send, {"xdotool type", xdotool("")}};
    MeasureInOne("Writer gtk3", gtk3, beside_default, expected);
    MeasureInOne("Writer X11", x11_plugin, beside_default, expected);
    MeasureInOne("Chromium", chromium, beside_default, expected);
    MeasureInOne("Firefox", firefox, beside_default, expected);
  }
  return 0;
}

}  // namespace
}  // namespace skeda

int main() {
  return skeda::Main();
}
