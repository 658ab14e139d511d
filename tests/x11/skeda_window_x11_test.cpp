// The real skeda, started from an application folder of its own, driven as a user would: the
// clipboard filled with xclip, commands given by their access keys with xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "targets.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A definition file of key lines and the three templates (their line breaks CR LF).
std::string Definition(const std::string& keys, const std::string& lead_in,
                       const std::string& iteration, const std::string& lead_out) {
  return keys + "[Text1]\r\n" + lead_in + "\r\n[Text2]\r\n" + iteration + "\r\n[Text3]\r\n" +
         lead_out + "\r\n";
}

class SkedaWindow : public testing::Test {
 protected:
  SkedaWindow() {
    folder_ =
        fs::temp_directory_path() / ("skeda-x11-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    // The application folder is the executable's: the binary runs from a copy in the folder.
    fs::copy_file(SKEDA_BINARY, folder_ / "skeda", fs::copy_options::overwrite_existing);
  }
  ~SkedaWindow() override {
    skeda_.reset();
    for (pid_t pid : clipboard_servers_) ::kill(pid, SIGTERM);
    fs::remove_all(folder_);
  }

  void AddDefinition(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / (name + ".skd"), std::ios::binary) << bytes;
  }

  // Starts skeda and waits for its window.
  void Start() {
    skeda_ = std::make_unique<Process>(std::vector<std::string>{(folder_ / "skeda").string()},
                                       std::vector<std::string>{});
    window_ = Shell("timeout 10 xdotool search --sync --onlyvisible --name '^Skeda$' | head -1");
    ASSERT_FALSE(window_.empty()) << "no Skeda window";
  }

  // Presses keys in the Skeda window.
  void Keys(const std::string& keys) {
    Shell("xdotool windowactivate --sync " + window_ + " key --clearmodifiers " + keys);
  }
  // Clicks at a place of the window's client area, in pixels.
  void Click(int x, int y) {
    Shell("xdotool windowactivate --sync " + window_ + " mousemove --window " + window_ + " " +
          std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

  // xclip serves the clipboard in the background until the test ends; it must not hold the
  // pipe of popen open.
  void PutOnClipboard(const std::string& text) {
    const std::string pid =
        Shell("printf %s " + Quoted(text) +
              " | xclip -quiet -selection clipboard -i >/dev/null 2>&1 & echo $!");
    clipboard_servers_.push_back(std::stoi(pid));
    // Ready once the clipboard gives the text back.
    for (int i = 0; i < 50 && Clipboard() != text.substr(0, text.find_last_not_of('\n') + 1); ++i) {
      std::this_thread::sleep_for(20ms);
    }
  }
  static std::string Clipboard() { return Shell("xclip -selection clipboard -o 2>/dev/null"); }

  // Gives "c&opy" until the clipboard holds the expected text or the time is up.
  std::string CopyUntil(const std::string& expected, std::chrono::milliseconds timeout = 5s) {
    std::string text;
    for (auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(200ms)) {
      Keys("alt+o");
      text = Clipboard();
      if (text == expected) break;
    }
    return text;
  }

  // How many windows are titled "Skeda": the main window and its open message box.
  static int SkedaWindows() {
    return std::stoi(Shell("xdotool search --onlyvisible --name '^Skeda$' | wc -l"));
  }

  fs::path folder_;
  std::unique_ptr<Process> skeda_;
  std::string window_;
  std::vector<pid_t> clipboard_servers_;
};

TEST_F(SkedaWindow, ConvertsTheClipboardAndCopiesTheResultBack) {
  AddDefinition("rows", Definition("I:1\r\n", "<\r\n", "$I:$2-$1\r\n", ">"));
  Start();
  PutOnClipboard("a\tb\nc\td\n");
  Keys("alt+v");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(CopyUntil("<\n1:b-a\n2:d-c\n>"), "<\n1:b-a\n2:d-c\n>");
}

TEST_F(SkedaWindow, TypesARunDirectlyIntoATerminal) {
  TerminalTarget terminal("skeda-x11-target");
  AddDefinition("typing", Definition("P:skeda-x11-target\r\n", "", "$1 $2{ENTER}\r\n", ""));
  Start();
  // "directly" has no access key: its box is clicked (Frame4 at 5760 twips plus 3240, 600).
  Click((5760 + 3240 + 120) / 15, (600 + 187) / 15);
  PutOnClipboard("one\tx\ntwo\ty\n");
  Keys("alt+v");
  EXPECT_EQ(terminal.WaitFor("one x\ntwo y\n", 10000ms), "one x\ntwo y\n");
}

TEST_F(SkedaWindow, AnOverflowIsReportedAndTheLeadOutStillFollows) {
  const std::string long_result(100, 'x');
  AddDefinition("long", Definition("", "", "$1" + long_result + "\r\n", "END"));
  Start();
  std::string input;
  for (int i = 0; i < 1000; ++i) input += std::to_string(i) + "\n";
  PutOnClipboard(input);
  Keys("alt+v");
  for (int i = 0; i < 50 && SkedaWindows() < 2; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(SkedaWindows(), 2) << "no message box";
  Shell("xdotool key --clearmodifiers Return");
  for (int i = 0; i < 50 && SkedaWindows() > 1; ++i) std::this_thread::sleep_for(100ms);
  // The clipboard has LF where the output box has CR LF.
  auto box_length = [](const std::string& copied) {
    return copied.size() + static_cast<std::size_t>(std::count(copied.begin(), copied.end(), '\n'));
  };
  std::string copied;
  for (int i = 0; i < 25 && box_length(copied) <= 63000; ++i) {
    Keys("alt+o");
    copied = Clipboard();
  }
  EXPECT_GT(box_length(copied), 63000u);
  // Only the line that passed the limit and the lead-out come after it.
  EXPECT_LT(box_length(copied), 63000u + long_result.size() + 8);
  EXPECT_TRUE(copied.ends_with("\nEND"));
}

}  // namespace
}  // namespace skeda
