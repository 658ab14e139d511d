// Times the output tools on a full output box against one copy of its whole text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/text_box.h"
#include "workspace/line_shift.h"
#include "workspace/output_workspace.h"

namespace skeda {
namespace {

// The most a tool's median may take, as a multiple of the median for one copy of the whole text; a
// ratio of exactly 20 still meets it.
constexpr double kGoal = 20.0;
constexpr int kRuns = 400;

class NoBar final : public BufferBar {
 public:
  void SetCaption(int, const Text& caption) override { last_caption = caption; }
  void MoveMarker(int) override {}
  Text last_caption;
};

// Answers each question at once with the text that search_for sets beforehand, so a prompted
// search runs without a dialog.
class FixedAnswer final : public InputBox {
 public:
  Text Ask(const Text&, const Text&, const Text&) override { return answer; }
  Text answer;
};

class NoMessages final : public MessageBox {
 public:
  void Show(const Text&) override {}
};

class NoClipboard final : public Clipboard {
 public:
  bool HasText() override { return false; }
  Text GetText() override { return {}; }
  std::optional<std::string> GetData(std::string_view) override { return std::nullopt; }
  bool HasFiles() override { return false; }
  std::vector<std::string> GetFilePaths() override { return {}; }
  void SetText(const Text&) override {}
};

class NoLauncher final : public Launcher {
 public:
  FileStatus OpenInEditor(const std::string&) override { return {}; }
};

// Generated code as a conversion run leaves it, cut at the limit.
Text FullOutputBox() {
  Text text;
  for (int i = 0; text.size() < kOutputSizeLimit; ++i) {
    const std::string n = std::to_string(i);
    text += u"    Dim Feld" + Text(n.begin(), n.end()) + u" As Integer = Größe(" +
            Text(n.begin(), n.end()) + u")\r\n";
  }
  // The loop stops at the first line that reaches or passes the limit, so the last line may be cut
  // at any character.
  text.resize(kOutputSizeLimit);
  return text;
}

// Median time in microseconds of run; prepare runs before each, untimed.
double Median(const std::function<void()>& prepare, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    // A run may change the box, as Indent does, so its state is set up again before each run,
    // outside the clock.
    prepare();
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto stop = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  // Only one rank is needed: with 400 runs nth_element puts the 201st smallest time at index 200,
  // the upper of the two middle values, without sorting the rest.
  std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
  return times[kRuns / 2];
}

int Main() {
  InMemoryTextBox box;
  NoBar bar;
  FixedAnswer input;
  NoMessages messages;
  NoClipboard clipboard;
  NoLauncher launcher;
  OutputWorkspace workspace{
      {box, bar, input, messages, clipboard, launcher}, [] { return Text(); }, "."};
  const Text full = FullOutputBox();
  // The 2 steps over the CR LF. Each generated line begins with four blanks, so second_line + 4
  // puts the caret just in front of Dim.
  const std::size_t second_line = full.find(u"\r\n") + 2;

  // Adds up the sizes of the copies; the exit status depends on it, so the copying has a result
  // that the program uses.
  std::size_t sink = 0;
  const double copy = Median([] {},
                             [&] {
                               Text copied(full);
                               sink += copied.size();
                             });

  // Builds the untimed step for Median. The caret and the length are captured by value, since the
  // returned lambda outlives this call; box and full last until Main ends.
  auto load = [&](std::size_t caret, std::size_t length) {
    return [&box, &full, caret, length] {
      box.SetText(full);
      box.SetSelection(caret, length);
    };
  };
  // FindNext and FindPrevious take no needle, so one untimed prompted search has to give it to the
  // workspace before they are timed.
  auto search_for = [&](const Text& needle) {
    input.answer = needle;
    workspace.find().PromptAndFind();
  };

  struct Row {
    const char* name;
    double micros;
  };
  std::vector<Row> rows;
  rows.push_back({"indent (-) by 4", Median(load(second_line + 4, 0), [&] {
                    workspace.tools().Indent(IndentDirection::kLeft);
                  })});
  rows.push_back({"indent (+) by 4, ends in Overflow", Median(load(second_line + 4, 0), [&] {
                    workspace.tools().Indent(IndentDirection::kRight);
                  })});
  struct Needle {
    const char* forward;
    const char* backward;
    Text text;
  };
  // Case variants of the first unit meet twice a line; the second needle meets its first
  // seven units once a line.
  const Needle needles[] = {
      {"find forward, no match, \"integer;\"", "find backward, no match, \"integer;\"",
       u"integer;"},
      {"find forward, no match, umlauts and CR LF", "find backward, no match, umlauts and CR LF",
       u"größe)\r\n    dim feld1 "},
  };
  for (const Needle& needle : needles) {
    search_for(needle.text);
    // Forward starts at 0 and backward at the end, so either search has the whole text ahead of
    // it.
    rows.push_back({needle.forward, Median(load(0, 0), [&] { workspace.find().FindNext(); })});
    rows.push_back(
        {needle.backward, Median(load(full.size(), 0), [&] { workspace.find().FindPrevious(); })});
  }
  // Blanks take the place of the first 500 characters, so the text stays as long as full and the
  // time still compares with one copy of it.
  const Text spaced = Text(500, u' ') + full.substr(500);
  rows.push_back({"caption refresh",
                  Median([&] { box.SetText(spaced); }, [&] { workspace.OnOutputBoxLostFocus(); })});

  std::printf("output box of %zu characters; one copy of its text: %.1f us\n", full.size(), copy);
  bool met = true;
  for (const Row& row : rows) {
    const double ratio = row.micros / copy;
    met = met && ratio <= kGoal;
    std::printf("%-44s %8.1f us %6.1f x copy%s\n", row.name, row.micros, ratio,
                ratio <= kGoal ? "" : "  over the goal");
  }
  std::printf("goal: each within %.0f x copy: %s\n", kGoal, met ? "met" : "missed");
  return met && sink != 0 ? 0 : 1;
}

}  // namespace
}  // namespace skeda

int main() {
  return skeda::Main();
}
