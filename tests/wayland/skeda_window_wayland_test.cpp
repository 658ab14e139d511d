// The real skeda on Qt's wayland platform in sway, driven as a user would: the clipboard filled
// with wl-copy, "directly" set and "con&vert" given with wtype.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "wait_until.h"
#include "wayland_targets.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(SkedaWindowWayland, TypesARunDirectlyIntoFoot) {
  fs::path folder = fs::temp_directory_path() / ("skeda-wayland-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(SKEDA_BINARY, folder / "skeda", fs::copy_options::overwrite_existing);
  std::ofstream(folder / "typing.skd", std::ios::binary)
      << "P:skeda-wayland-target\r\n[Text1]\r\n\r\n[Text2]\r\n$1 $2{ENTER}\r\n[Text3]\r\n\r\n";

  FootTarget foot("skeda-wayland-target");
  ASSERT_TRUE(WaitForSwayFocus(foot.title()));
  {
    Process skeda({(folder / "skeda").string()}, {"QT_QPA_PLATFORM=wayland"});
    ASSERT_TRUE(WaitForSwayFocus("Skeda"));
    ASSERT_TRUE(RunShell("swaymsg -q '[title=\"^Skeda$\"]' focus"));
    // "directly" has no access key and the seat no pointer: "&new" and "&now" share their access
    // key, so the second Alt+N gives "&now" the focus, and "directly" comes before it.
    ASSERT_TRUE(RunShell("wtype -M alt n -m alt"));
    ASSERT_TRUE(RunShell("wtype -M alt n -m alt"));
    ASSERT_TRUE(RunShell("wtype -M shift -k Tab -m shift"));
    ASSERT_TRUE(RunShell("wtype -k space"));
    // wl-copy serves the clipboard in the foreground, ended with the test.
    Process clipboard({"wl-copy", "--foreground", "--", "one\tx\ntwo\ty\n"}, {});
    ASSERT_TRUE(
        WaitUntil([] { return Shell("wl-paste --no-newline 2>/dev/null") == "one\tx\ntwo\ty"; }));
    ASSERT_TRUE(RunShell("wtype -M alt v -m alt"));
    EXPECT_EQ(foot.WaitFor("one x\ntwo y\n", 10000ms), "one x\ntwo y\n");
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace skeda
