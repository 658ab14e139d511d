// The real skeda in sway, on Qt's wayland platform and on its xcb one under XWayland, driven as
// a user would: the clipboard filled, "directly" set and "con&vert" given with wtype.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "wait_until.h"
#include "wayland_targets.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A copy of skeda in an application folder of its own, with one definition that types each
// row's two cells into the window titled so.
fs::path SkedaFolder(const std::string& target_title) {
  fs::path folder = fs::temp_directory_path() / ("skeda-wayland-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(SKEDA_BINARY, folder / "skeda", fs::copy_options::overwrite_existing);
  std::ofstream(folder / "typing.skd", std::ios::binary)
      << "P:" << target_title << "\r\n[Text1]\r\n\r\n[Text2]\r\n$1 $2{ENTER}\r\n[Text3]\r\n\r\n";
  return folder;
}

// Sets "directly" in the focused Skeda window and gives "con&vert", each key given with the
// command that presses it. "directly" has no access key and the seat no pointer: "&new" and
// "&now" share their access key, so the second Alt+N gives "&now" the focus, and "directly" comes
// before it.
void ConvertDirectly(const std::vector<std::string>& alt_n_alt_n_shift_tab_space_alt_v) {
  for (const std::string& key : alt_n_alt_n_shift_tab_space_alt_v) ASSERT_TRUE(RunShell(key));
}

// Through the compositor, as the seat's keyboard types.
const std::vector<std::string> kWtypeKeys = {"wtype -M alt n -m alt", "wtype -M alt n -m alt",
                                             "wtype -M shift -k Tab -m shift", "wtype -k space",
                                             "wtype -M alt v -m alt"};
// Through XWayland's own server, as the X11 tests press them: keys from wtype, whose keyboard
// brings a map of its own with every command, did not reach Skeda on xcb.
const std::vector<std::string> kXdotoolKeys = {"xdotool key alt+n", "xdotool key alt+n",
                                               "xdotool key shift+Tab", "xdotool key space",
                                               "xdotool key alt+v"};

TEST(SkedaWindowWayland, TypesARunDirectlyIntoFoot) {
  FootTarget foot("skeda-wayland-target");
  fs::path folder = SkedaFolder(foot.title());
  ASSERT_TRUE(WaitForSwayFocus(foot.title()));
  {
    Process skeda({(folder / "skeda").string()}, {"QT_QPA_PLATFORM=wayland"});
    ASSERT_TRUE(WaitForSwayFocus("Skeda"));
    ASSERT_TRUE(RunShell("swaymsg -q '[title=\"^Skeda$\"]' focus"));
    // wl-copy serves the clipboard in the foreground, ended with the test.
    Process clipboard({"wl-copy", "--foreground", "--", "one\tx\ntwo\ty\n"}, {});
    ASSERT_TRUE(
        WaitUntil([] { return Shell("wl-paste --no-newline 2>/dev/null") == "one\tx\ntwo\ty"; }));
    ConvertDirectly(kWtypeKeys);
    EXPECT_EQ(foot.WaitFor("one x\ntwo y\n", 10000ms), "one x\ntwo y\n");
  }
  fs::remove_all(folder);
}

bool XServerAnswers() {
  return RunShell("xprop -root _NET_SUPPORTED >/dev/null 2>&1");
}

// What every program on Qt's xcb platform reads from the X server at start: the keyboard's whole
// description, its indicators included.
bool KeyboardDescriptionReads() {
  return RunShell("xkbcomp -xkb \"$DISPLAY\" - >/dev/null 2>&1");
}

// Skeda on the xcb platform, as Qt starts it where its wayland platform is missing: its keyboard
// on the seat hands XWayland a map of Skeda's own, at start and for the characters a send lends
// key codes, and the X programs of the session live on.
TEST(SkedaWindowWayland, OnXcbItLeavesXWaylandAndItsProgramsRunning) {
  TerminalTarget xterm("skeda-xcb-target");
  ASSERT_TRUE(WaitForSwayFocus(xterm.title()));
  fs::path folder = SkedaFolder(xterm.title());
  {
    Process skeda({(folder / "skeda").string()}, {"QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(WaitForSwayFocus("Skeda"));
    ASSERT_TRUE(KeyboardDescriptionReads());
    ASSERT_TRUE(XServerAnswers());
    ASSERT_TRUE(RunShell("swaymsg -q '[title=\"^Skeda$\"]' focus"));
    // xclip serves the X clipboard, which Skeda on xcb reads, in the foreground.
    const std::string rows = "Жёлтый\täöü€\n漢字 Ωλ\tß\n";
    std::ofstream(folder / "rows.txt", std::ios::binary) << rows;
    Process clipboard(
        {"xclip", "-quiet", "-selection", "clipboard", (folder / "rows.txt").string()}, {});
    ASSERT_TRUE(WaitUntil(
        [&] { return Shell("xclip -o -selection clipboard 2>/dev/null") + "\n" == rows; }));
    ConvertDirectly(kXdotoolKeys);
    const std::string typed = "Жёлтый äöü€\n漢字 Ωλ ß\n";
    EXPECT_EQ(xterm.WaitFor(typed, 10000ms), typed);
    EXPECT_TRUE(KeyboardDescriptionReads());
    EXPECT_TRUE(XServerAnswers());
    EXPECT_TRUE(skeda.Running()) << "Skeda has ended";
  }
  EXPECT_TRUE(XServerAnswers());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace skeda
