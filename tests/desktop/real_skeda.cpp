#include "real_skeda.h"

#include <unistd.h>

#include <fstream>
#include <vector>

#include "wait_until.h"

namespace skeda {

namespace fs = std::filesystem;

RealSkeda::RealSkeda(const std::string& binary, const std::string& stem)
    : folder_(fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {
  fs::create_directories(folder_);
  fs::copy_file(binary, folder_ / "skeda", fs::copy_options::overwrite_existing);
}

RealSkeda::~RealSkeda() {
  // The process goes first, since it runs from the folder removed next.
  process_.reset();
  fs::remove_all(folder_);
}

void RealSkeda::WriteDefinition(const std::string& text) const {
  std::ofstream(folder_ / "typing.skd", std::ios::binary) << text;
}

bool RealSkeda::Start() {
  process_ = std::make_unique<Process>(std::vector<std::string>{(folder_ / "skeda").string()},
                                       std::vector<std::string>{"QT_QPA_PLATFORM=xcb"});
  window_ = AwaitVisibleWindow("^Skeda$", std::chrono::seconds(20));
  return !window_.empty();
}

// The click lands at pixel 608, 52: 9120 / 15 across and 787 / 15 down, rounded down.
void RealSkeda::ChooseDirectly() const {
  // The box of "directly": Frame4 at 5760 twips, plus 3240 across and 600 down.
  Shell("xdotool windowactivate --sync " + window_ + " mousemove --window " + window_ + " " +
        std::to_string((5760 + 3240 + 120) / 15) + " " + std::to_string((600 + 187) / 15) +
        " click 1");
}

void RealSkeda::ClickCancel() const {
  // The window is raised first, as a user brings it up from under the window typed into. While a
  // Wayland window has the focus the X server's active window is none, which ends a synced
  // activation at once, so the activation is asked for and then waited for.
  Shell("xdotool windowactivate " + window_);
  WaitUntil([&] { return Shell("xdotool getactivewindow 2>/dev/null") == window_; });
  // The middle of Command9: Frame4 at 5760 twips, plus 120 across and 2040 down, 1935 by 1695.
  Shell("xdotool mousemove --window " + window_ + " " +
        std::to_string((5760 + 120 + 1935 / 2) / 15) + " " +
        std::to_string((2040 + 1695 / 2) / 15) + " click 1");
}

void RealSkeda::Convert() const {
  Shell("xdotool windowactivate --sync " + window_ + " key --clearmodifiers alt+v");
}

}  // namespace skeda
