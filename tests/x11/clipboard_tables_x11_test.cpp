// Tables copied in real programs (LibreOffice Calc, Firefox, Chromium) and converted by the real
// skeda, cell for cell: the programs copy with Ctrl+C, skeda converts with "con&vert" and gives
// its output back with "c&opy".
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "targets.h"
#include "wait_until.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class CopiedTables : public testing::Test {
 protected:
  CopiedTables() {
    folder_ =
        fs::temp_directory_path() / ("skeda-tables-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    for (const char* source : {"table.fods", "table.html", "sheet.html"})
      fs::copy_file(fs::path(SKEDA_TABLE_SOURCES) / source, folder_ / source);
    // The application folder is the executable's: the binary runs from a copy in the folder.
    fs::copy_file(SKEDA_BINARY, folder_ / "skeda");
    std::ofstream(folder_ / "cells.skd", std::ios::binary)
        << "[Text1]\r\n\r\n[Text2]\r\n<$1|$2|$3|$4>\r\n[Text3]\r\n\r\n";
  }
  ~CopiedTables() override {
    program_.reset();
    skeda_.reset();
    fs::remove_all(folder_);
  }

  // Starts a program through the helper that ends its whole process group, and waits for the
  // window whose title begins with `title`; its id.
  std::string StartProgram(std::vector<std::string> command, const std::string& title,
                           const std::vector<std::string>& environment = {}) {
    command.insert(command.begin(), {"python3", SKEDA_APP_TARGET_SCRIPT});
    program_ = std::make_unique<Process>(command, environment);
    return AwaitVisibleWindow("^" + title, 120s);
  }

  // Presses keys in a window.
  static void Keys(const std::string& window, const std::string& keys) {
    Shell("timeout 20 xdotool windowactivate --sync " + window + " key --clearmodifiers " + keys);
  }

  // True once the clipboard offers the target, and its text (UTF-8, or Calc's UTF-16) holds
  // the piece.
  static bool Offers(const std::string& target, const std::string& piece = {}) {
    return WaitUntil(
        [&] {
          if (Shell("xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -cxF '" + target +
                    "'") == "0")
            return false;
          const std::string bytes = Shell("timeout 10 xclip -o -selection clipboard -t " + target +
                                          " 2>/dev/null | tr -d '\\000'");
          return bytes.find(piece) != std::string::npos;
        },
        30s);
  }

  // Converts the clipboard in skeda and gives the output that "c&opy" puts back, once it is the
  // expected one or the time is up.
  std::string Convert(const std::string& expected) {
    skeda_ = std::make_unique<Process>(std::vector<std::string>{(folder_ / "skeda").string()},
                                       std::vector<std::string>{});
    const std::string window = AwaitVisibleWindow("^Skeda$", 20s);
    if (window.empty()) return "no Skeda window";
    Keys(window, "alt+v");
    std::string copied;
    WaitUntil(
        [&] {
          Keys(window, "alt+o");
          copied = Shell("xclip -o -selection clipboard 2>/dev/null");
          return copied == expected;
        },
        30s);
    return copied;
  }

  fs::path folder_;
  std::unique_ptr<Process> program_;
  std::unique_ptr<Process> skeda_;
};

TEST_F(CopiedTables, FromCalcWithALineBreakTypedIntoACell) {
  const std::string window =
      StartProgram({"calc", (folder_ / "table.fods").string()}, "table.fods - LibreOffice Calc");
  ASSERT_FALSE(window.empty()) << "no Calc window";
  // Calc drops keys while it is still setting up the document: it is ready once a copy of the
  // first cell comes through.
  Keys(window, "ctrl+Home ctrl+c");
  ASSERT_TRUE(Offers("application/x-libreoffice-tsvc", "id"));
  // Ctrl+Enter breaks the line in a Calc cell; the column beside the document's cells gets one.
  Keys(window, "ctrl+Home Right Right Right Down 1 2 ctrl+Return 3 4 Return");
  Keys(window, "ctrl+Home ctrl+shift+End ctrl+c");
  ASSERT_TRUE(Offers("application/x-libreoffice-tsvc", "34"));
  const std::string expected =
      "<id|name|note|><007|onetwo|a\tb|1234><say \"hi||Grüße €|><trailing  |two  spaces|quoted|>"
      "<q\"xy|lone||>";
  EXPECT_EQ(Convert(expected), expected);
}

TEST_F(CopiedTables, FromAPageInFirefox) {
  fs::create_directories(folder_ / "firefox");
  std::ofstream(folder_ / "firefox" / "user.js")
      << "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
         "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
         "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n";
  const std::string window =
      StartProgram({"run", "firefox-esr", "--no-remote", "--new-instance", "--profile",
                    (folder_ / "firefox").string(), "file://" + (folder_ / "table.html").string()},
                   "table — Mozilla Firefox", {"HOME=" + folder_.string()});
  ASSERT_FALSE(window.empty()) << "no Firefox window";
  Keys(window, "ctrl+a ctrl+c");
  ASSERT_TRUE(Offers("text/html"));
  // The line break of the <br>, the colspan's empty field; white space as the page shows it.
  const std::string expected =
      "<id|name|note|><007|onetwo|a b|><say \"hi||Grüße €|><trailing|two spaces|quoted|>"
      "<merged||x|>";
  EXPECT_EQ(Convert(expected), expected);
}

TEST_F(CopiedTables, FromASheetLikePageInChromium) {
  std::vector<std::string> command = {"run",
                                      "chromium",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--disable-default-apps",
                                      "--password-store=basic",
                                      "--user-data-dir=" + (folder_ / "chromium").string()};
  // Chromium starts as root only without its sandbox; users never run it so.
  if (geteuid() == 0) command.push_back("--no-sandbox");
  command.push_back("file://" + (folder_ / "sheet.html").string());
  const std::string window = StartProgram(command, "sheet - Chromium");
  ASSERT_FALSE(window.empty()) << "no Chromium window";
  Keys(window, "ctrl+a ctrl+c");
  ASSERT_TRUE(Offers("text/html"));
  // The cells' style keeps their spaces and the TAB; the blocks break the line.
  const std::string expected =
      "<id|name|note|><007|onetwo|a\tb|><say \"hi||Grüße €|><trailing  |two  spaces|quoted|>"
      "<merged||x|>";
  EXPECT_EQ(Convert(expected), expected);
}

}  // namespace
}  // namespace skeda
