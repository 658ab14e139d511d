// The real skeda on a desktop session's X server (Xwayland, or the X server a nested shell runs
// on), driven with xdotool as the X tests drive it, from a copy in a folder of its own: its
// application folder is the executable's.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "targets.h"

namespace skeda {

class RealSkeda {
 public:
  // binary: the skeda to copy; stem: the start of the folder's name.
  RealSkeda(const std::string& binary, const std::string& stem);
  RealSkeda(const RealSkeda&) = delete;
  RealSkeda& operator=(const RealSkeda&) = delete;
  ~RealSkeda();

  // Writes the definition the window loads at start ("typing.skd", CR LF lines).
  void WriteDefinition(const std::string& text) const;
  // Starts the window on the xcb platform; false when it does not show.
  bool Start();
  // Chooses "directly", which has no access key: its box is clicked.
  void ChooseDirectly() const;
  // Presses "con&vert".
  void Convert() const;
  // Clicks the cancel button, which a run shows, with the pointer.
  void ClickCancel() const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Process> process_;
  std::string window_;
};

}  // namespace skeda
