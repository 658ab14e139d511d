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
#include <map>
#include <string>
#include <vector>

#include "scratch_mount.h"
#include "targets.h"
#include "wait_until.h"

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
  void Start(const fs::path& program = {}, const std::vector<std::string>& environment = {},
             int seconds = 10) {
    skeda_ = std::make_unique<Process>(
        std::vector<std::string>{(program.empty() ? folder_ / "skeda" : program).string()},
        environment);
    window_ = AwaitVisibleWindow("^Skeda$", std::chrono::seconds(seconds));
    ASSERT_FALSE(window_.empty()) << "no Skeda window";
  }

  // Presses keys in the Skeda window.
  void Keys(const std::string& keys) {
    Shell("timeout 10 xdotool windowactivate --sync " + window_ + " key --clearmodifiers " + keys);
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
    const std::string served = text.substr(0, text.find_last_not_of('\n') + 1);
    EXPECT_TRUE(WaitUntil([&] { return Clipboard() == served; })) << "xclip serves nothing";
  }
  static std::string Clipboard() { return Shell("xclip -selection clipboard -o 2>/dev/null"); }

  // Gives "c&opy" until the clipboard holds the expected text or the time is up.
  std::string CopyUntil(const std::string& expected, std::chrono::milliseconds timeout = 10s) {
    std::string text;
    WaitUntil(
        [&] {
          Keys("alt+o");
          text = Clipboard();
          return text == expected;
        },
        timeout);
    return text;
  }

  // Converts the text on the clipboard; success once "c&opy" gives the expected result.
  testing::AssertionResult Converts(const std::string& input, const std::string& expected) {
    PutOnClipboard(input);
    Keys("alt+v");
    const std::string copied = CopyUntil(expected);
    if (copied == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "copied \"" << copied << "\", not \"" << expected << "\"";
  }

  // How many windows are titled "Skeda": the main window and its open message box or prompt.
  static int SkedaWindows() {
    return std::stoi(Shell("xdotool search --onlyvisible --name '^Skeda$' | wc -l"));
  }

  // Waits for a prompt of the window to have the focus, answers it with xdotool's commands
  // and waits for it to close; false when no prompt came or it stayed open.
  bool AnswerPrompt(const std::string& answer) {
    if (!WaitUntil([this] {
          return SkedaWindows() == 2 && Shell("xdotool getactivewindow") != window_;
        })) {
      ADD_FAILURE() << "no prompt";
      return false;
    }
    Shell("xdotool " + answer);
    if (!WaitUntil([] { return SkedaWindows() == 1; })) {
      ADD_FAILURE() << "a prompt is still open";
      return false;
    }
    return true;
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
  ASSERT_TRUE(AnswerPrompt("key --clearmodifiers Return"));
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

// Places in the window's client area, in pixels (twips / 15), of controls the tests click.
constexpr int kKeysAsTextX = (120 + 120) / 15, kKeysAsTextY = (1200 + 2160 + 247) / 15;
constexpr int kBufferButton1X = (5760 + 1080 + 487) / 15, kBufferButton1Y = (1680 + 187) / 15;
// Low in the output box, below the text: a click there puts the caret at the end.
constexpr int kOutputBoxX = (5760 + 120 + 4500) / 15, kOutputBoxY = (2100 + 3400) / 15;

// Ctrl+F in a template editor asks once and finds the first match; with "&keys as text" set the
// editor records it and the other keys once, and Ctrl+PgDn and Ctrl+PgUp step one buffer each.
TEST_F(SkedaWindow, KeysInATemplateEditorActOnce) {
  AddDefinition("rows", Definition("", "", "<$1>\r\n", ""));
  Start();
  ASSERT_TRUE(Converts("x\ny\n", "<x>\n<y>"));
  // A click on "&keys as text" moves the focus into the iteration template (caret kept), so
  // two clicks leave it there with the setting as it was.
  Click(kKeysAsTextX, kKeysAsTextY);
  Click(kKeysAsTextX, kKeysAsTextY);
  Keys("ctrl+f");
  ASSERT_TRUE(AnswerPrompt("key y Return"));
  // The match is selected in the output box, which has the focus now.
  Keys("Z");
  EXPECT_EQ(CopyUntil("<x>\n<Z>"), "<x>\n<Z>");

  Click(kKeysAsTextX, kKeysAsTextY);
  Keys("F5 ctrl+f");
  ASSERT_TRUE(AnswerPrompt("key x Return"));
  Click(kKeysAsTextX, kKeysAsTextY);
  Click(kKeysAsTextX, kKeysAsTextY);
  Keys("ctrl+Next Home shift+End percent a");
  // Alt+V would be recorded too while the setting is on.
  Click(kKeysAsTextX, kKeysAsTextY);
  PutOnClipboard("x\n");
  Keys("alt+v");
  // The run went to buffer 1, the one after buffer 0.
  Click(kBufferButton1X, kBufferButton1Y);
  const std::string recorded = "{F5}^F^{PGDN}{HOME}+{END}(%)A<x>";
  EXPECT_EQ(CopyUntil(recorded), recorded);
  Keys("ctrl+Prior");
  EXPECT_EQ(CopyUntil("<x>\n<Z>"), "<x>\n<Z>");
  EXPECT_EQ(SkedaWindows(), 1);
}

// Ctrl+F in the output box asks once, also when the prompt is cancelled; F3 and Shift+F3 move
// one match each. Every letter typed replaces the match selected at that moment.
TEST_F(SkedaWindow, FindKeysInTheOutputBoxActOnce) {
  AddDefinition("letters", Definition("", "", "a$1", ""));
  Start();
  ASSERT_TRUE(Converts("1\n2\n3\n4\n5\n6\n", "a1a2a3a4a5a6"));
  Click(kOutputBoxX, kOutputBoxY);
  Keys("ctrl+Home ctrl+f");
  // A cancelled prompt searches for the empty text: the caret moves one character on.
  ASSERT_TRUE(AnswerPrompt("key Escape"));
  Keys("Z");
  EXPECT_EQ(CopyUntil("aZ1a2a3a4a5a6"), "aZ1a2a3a4a5a6");
  // Pressed on the copy button, Ctrl+F gives the output box the focus; its caret stays.
  Keys("ctrl+f");
  ASSERT_TRUE(AnswerPrompt("key a Return"));
  Keys("F3 B F3 F3 shift+F3 C");
  EXPECT_EQ(CopyUntil("aZ1a2B3C4a5a6"), "aZ1a2B3C4a5a6");
  EXPECT_EQ(SkedaWindows(), 1);
}

std::string FileContent(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Polls until the file holds the expected bytes among others, or the time is up; the last content
// read.
std::string WaitForFile(const fs::path& path, const std::string& expected) {
  std::string content;
  WaitUntil([&] {
    content = FileContent(path);
    return content.find(expected) != std::string::npos;
  });
  return content;
}

// The files of a folder with their contents.
std::map<std::string, std::string> FolderContent(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] = FileContent(entry.path());
  }
  return files;
}

// Skeda installed in a tree that the user cannot write, like a package in /usr: its
// definitions live in the user's data folder.
TEST_F(SkedaWindow, InstalledInAReadOnlyTreeKeepsDefinitionsInTheUsersDataFolder) {
  const fs::path tree = folder_ / "usr";
  fs::create_directory(tree);
  ScratchMount mount(tree.string(), 64 << 20);
  if (!mount.failure().empty()) GTEST_SKIP() << mount.failure();
  fs::create_directories(tree / "bin");
  fs::create_directories(tree / "share/skeda");
  fs::copy_file(SKEDA_BINARY, tree / "bin/skeda");
  fs::copy(SKEDA_EXAMPLES, tree / "share/skeda/examples");
  mount.MakeReadOnly();
  const fs::path data = folder_ / "data" / "skeda";
  const std::vector<std::string> environment{"XDG_DATA_HOME=" + (folder_ / "data").string()};

  Start(tree / "bin/skeda", environment);
  const auto samples = FolderContent(SKEDA_EXAMPLES);
  EXPECT_EQ(FolderContent(data), samples);
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);

  // The first sample of the list is loaded: its conversion is the one skeda-convert makes.
  PutOnClipboard("red\ngreen\n");
  Keys("alt+v");
  std::string expected = Shell("printf 'red\\ngreen\\n' | " + std::string(SKEDA_CONVERT) + " " +
                               Quoted(std::string(SKEDA_EXAMPLES) + "/C string array.skd"));
  expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
  EXPECT_EQ(CopyUntil(expected), expected);

  // A new definition is saved there, and the export file is written there.
  // "&new" shares its access key with "&now": it is clicked.
  Click((120 + 547) / 15, (240 + 427) / 15);
  const std::string prompt = AwaitVisibleWindow("^New Macro$", 10s);
  ASSERT_FALSE(prompt.empty()) << "no prompt";
  Shell("xdotool windowactivate --sync " + prompt + " type --clearmodifiers mine");
  Shell("xdotool key --clearmodifiers Return");
  // The typing goes into the iteration template once the prompt has gone.
  EXPECT_TRUE(
      WaitUntil([] { return Shell("xdotool search --onlyvisible --name '^New Macro$'").empty(); }));
  Shell("xdotool windowactivate --sync " + window_ + " type --clearmodifiers '<$1>'");
  Keys("Return alt+s");
  const std::string saved = WaitForFile(data / "mine.skd", "[Text3]");
  EXPECT_NE(saved.find("\r\n[Text2]\r\n<$1>\r\n"), std::string::npos) << saved;
  Click((5760 + 120 + 120) / 15, (240 + 187) / 15);
  PutOnClipboard("a\nb\n");
  Keys("alt+v");
  EXPECT_EQ(WaitForFile(data / "macro.txt", "<a>\r\n<b>\r\n"), "<a>\r\n<b>\r\n");

  // A second start copies nothing over the user's edits and brings back no deleted sample.
  skeda_.reset();
  std::ofstream(data / "C string array.skd", std::ios::binary) << "[Text2]\r\nmy own\r\n";
  fs::remove(data / "Markdown table.skd");
  const auto before = FolderContent(data);
  Start(tree / "bin/skeda", environment);
  EXPECT_EQ(FolderContent(data), before);
}

// The window manager has handled every request sent before: it has answered one sent after them.
void WaitForTheWindowManager() {
  const int desktops = std::stoi(Shell("xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{print $3}'"));
  for (const int count : {desktops + 1, desktops}) {
    Shell("xdotool set_num_desktops " + std::to_string(count));
    EXPECT_TRUE(WaitUntil(
        [count] {
          return Shell("xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{print $3}'") ==
                 std::to_string(count);
        },
        60s));
  }
}

struct Rect {
  int x, y, width, height;
};

// The window without and with the window manager's frame, in pixels of the screen.
Rect ClientGeometry(const std::string& window) {
  Rect r{};
  std::sscanf(Shell("xwininfo -id " + window +
                    " | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}"
                    " /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'")
                  .c_str(),
              "%d %d %d %d", &r.x, &r.y, &r.width, &r.height);
  return r;
}

Rect OuterGeometry(const std::string& window) {
  const Rect r = ClientGeometry(window);
  int left = 0, right = 0, top = 0, bottom = 0;
  std::sscanf(Shell("xprop -id " + window + " _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'").c_str(),
              "%d %d %d %d", &left, &right, &top, &bottom);
  return {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom};
}

std::string Describe(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
         "+" + std::to_string(r.y);
}

// A flood of key map changes keeps the window manager busy for seconds. A window that closes
// meanwhile (a Qt window of 600 x 400) is handled late: the server has already given its id to
// Skeda's new window, and the window manager's late requests for the old one size the new one.
// The window still comes up at the outer size of its layout: 13000 x 9000 twips.
TEST_F(SkedaWindow, StartsAtItsStartSizeWhileTheWindowManagerIsBusy) {
  {
    QtTarget earlier("skeda-x11-earlier-window");
    ASSERT_TRUE(WaitForWindow(earlier.title()));
    // Characters outside the layout: xdotool lends a key code to each and gives it back.
    Shell("for i in 1 2 3; do xdotool type --delay 0 'äöü€ŁŊđŧ←↓→øþ'; done >/dev/null 2>&1");
  }
  Start({}, {}, 120);
  WaitForTheWindowManager();
  Rect outer{};
  EXPECT_TRUE(WaitUntil([&] {
    outer = OuterGeometry(window_);
    return outer.width == 867 && outer.height == 600;
  })) << Describe(outer);
}

// On a screen scaled by 2 the window opens within the screen, and its minimum size lets no
// control cover another (the widget tests check that size). It needs a screen whose scaled
// height holds the minimum: ctest runs it on a 1600 x 1200 screen of its own.
TEST_F(SkedaWindow, OpensWithinTheScreenAtScaleTwo) {
  int screen_width = 0, screen_height = 0;
  std::sscanf(
      Shell("xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'").c_str(),
      "%d %d", &screen_width, &screen_height);
  if (screen_height / 2 < 8280 / 15) GTEST_SKIP() << "the screen is too small at scale 2";
  Start({}, {"QT_SCALE_FACTOR=2"});
  WaitForTheWindowManager();
  Rect outer{};
  EXPECT_TRUE(WaitUntil([&] {
    outer = OuterGeometry(window_);
    return outer.x >= 0 && outer.y >= 0 && outer.x + outer.width <= screen_width &&
           outer.y + outer.height <= screen_height;
  })) << Describe(outer)
      << " on " << screen_width << "x" << screen_height;
  // It takes the room the screen has: the whole height, as the start size asks for more.
  EXPECT_GE(outer.height, screen_height - 2);
  // The minimum size is scaled too, and fits the screen with the frame around it.
  const std::string minimum =
      Shell("xprop -id " + window_ + " WM_NORMAL_HINTS | sed -n 's/.*minimum size: //p'");
  int min_width = 0, min_height = 0;
  ASSERT_EQ(std::sscanf(minimum.c_str(), "%d by %d", &min_width, &min_height), 2) << minimum;
  const Rect client = ClientGeometry(window_);
  EXPECT_GE(min_width, 2 * 700);
  EXPECT_LE(min_width + outer.width - client.width, screen_width);
  EXPECT_LE(min_height + outer.height - client.height, screen_height);
}

// "Open it" opens the export file in the default program for plain text, also when the file
// reads like a shell script, whose type a desktop may hand to a web browser.
TEST_F(SkedaWindow, OpenItOpensTheExportFileInThePlainTextEditor) {
  const fs::path data = folder_ / "xdg-data", config = folder_ / "xdg-config";
  const fs::path opened = folder_ / "opened-by-editor", browsed = folder_ / "opened-by-browser";
  fs::create_directories(data / "applications");
  fs::create_directories(config);
  fs::create_directories(folder_ / "xdg-system");
  const auto stand_in = [&](const std::string& name, const fs::path& record,
                            const std::string& types) {
    const fs::path script = folder_ / name;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << Quoted(record.string())
                          << ".part && mv " << Quoted(record.string()) << ".part "
                          << Quoted(record.string()) << "\n";
    fs::permissions(script, fs::perms::owner_all);
    std::ofstream(data / "applications" / (name + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << script.string()
        << " %f\nMimeType=" << types << "\n";
  };
  stand_in("stand-in-editor", opened, "text/plain;");
  stand_in("stand-in-browser", browsed,
           "text/html;x-scheme-handler/http;x-scheme-handler/https;text/x-shellscript;"
           "application/x-shellscript;");
  std::ofstream(config / "mimeapps.list")
      << "[Default Applications]\ntext/plain=stand-in-editor.desktop\n"
         "text/x-shellscript=stand-in-browser.desktop\n"
         "application/x-shellscript=stand-in-browser.desktop\n"
         "x-scheme-handler/http=stand-in-browser.desktop\n"
         "x-scheme-handler/https=stand-in-browser.desktop\n";
  const fs::path export_file = folder_ / "macro.txt";
  std::ofstream(export_file, std::ios::binary) << "#!/bin/sh\r\nmv -n -- 'a' 'b'\r\n";
  AddDefinition("any", Definition("", "", "$1\r\n", ""));

  Start({}, {"XDG_DATA_HOME=" + data.string(), "XDG_CONFIG_HOME=" + config.string(),
             "XDG_DATA_DIRS=" + (folder_ / "xdg-system").string(),
             "XDG_CONFIG_DIRS=" + (folder_ / "xdg-system").string(),
             "BROWSER=" + (folder_ / "stand-in-browser").string()});
  // "Open it": Frame4 at 5760 twips, the button at 4080, 240 in it, 1095 x 375.
  Click((5760 + 4080 + 547) / 15, (240 + 187) / 15);
  EXPECT_EQ(WaitForFile(opened, "\n"), export_file.string() + "\n");
  EXPECT_FALSE(fs::exists(browsed));
}

}  // namespace
}  // namespace skeda
