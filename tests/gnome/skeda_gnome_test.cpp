// The real skeda on GNOME: its window on the outer X server of the nested shell, driven with
// xdotool as the X tests drive it, types the result of a run through Skeda's extension and the
// desktop portal into a Wayland window of the nested shell. The text keeps to unshifted
// characters, as gnome_typing_test.cpp explains.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "consent_answer.h"
#include "portal_desktop.h"
#include "shell_state.h"
#include "targets.h"

namespace skeda {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class SkedaOnGnome : public testing::Test {
 protected:
  SkedaOnGnome() {
    folder_ = fs::temp_directory_path() / ("skeda-gnome-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The application folder is the executable's: the binary runs from a copy in the folder.
    fs::copy_file(SKEDA_BINARY, folder_ / "skeda", fs::copy_options::overwrite_existing);
  }
  ~SkedaOnGnome() override {
    skeda_.reset();
    fs::remove_all(folder_);
  }

  fs::path folder_;
  std::unique_ptr<Process> skeda_;
  DesktopUnderTest desktop_;
};

// With an empty clipboard a run gives the lead-in and the lead-out; "directly" types them.
TEST_F(SkedaOnGnome, ARunTypesDirectlyIntoAWaylandWindow) {
  ASSERT_TRUE(LeaveOverview(desktop_.bus));
  QtTarget target("Skeda target on GNOME");
  ASSERT_TRUE(desktop_.WaitForWindow(target.title()));
  std::ofstream(folder_ / "typing.skd", std::ios::binary)
      << "P:Skeda target\r\n[Text1]\r\nhello, gnome{ENTER}\r\n[Text2]\r\n$1\r\n[Text3]\r\n"
         "done.\r\n";
  skeda_ = std::make_unique<Process>(std::vector<std::string>{(folder_ / "skeda").string()},
                                     std::vector<std::string>{"QT_QPA_PLATFORM=xcb"});
  const std::string window =
      Shell("timeout 20 xdotool search --sync --onlyvisible --name '^Skeda$' | head -1");
  ASSERT_FALSE(window.empty()) << "no Skeda window";
  // "directly" has no access key: its box is clicked (Frame4 at 5760 twips plus 3240, 600).
  Shell("xdotool windowactivate --sync " + window + " mousemove --window " + window + " " +
        std::to_string((5760 + 3240 + 120) / 15) + " " + std::to_string((600 + 187) / 15) +
        " click 1");
  ConsentAnswer answer(Consent::kAllow);
  Shell("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+v");
  EXPECT_EQ(target.WaitFor("hello, gnome\ndone.", 15s), "hello, gnome\ndone.");
}

}  // namespace
}  // namespace skeda
