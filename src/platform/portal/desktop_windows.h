// The windows of a desktop whose compositor lets only its own scripting raise them.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keystroke_backend.h"

namespace skeda {

class DesktopWindows {
 public:
  DesktopWindows() = default;
  DesktopWindows(const DesktopWindows&) = delete;
  DesktopWindows& operator=(const DesktopWindows&) = delete;
  virtual ~DesktopWindows() = default;
  // Empty while windows can be listed and raised; otherwise a sentence for the user that says
  // why not and what to do.
  virtual QString Unavailable() = 0;
  // The top-level windows, topmost first.
  virtual std::vector<KeystrokeBackend::Window> List() = 0;
  // Raises the window with the keyboard focus; true once it has it.
  virtual bool Activate(std::uint64_t id) = 0;
  // Whether the desktop types keysyms that its keyboard layout lacks.
  virtual bool TypesKeysymsOutsideLayout() = 0;
  // The keymap group of the layout the user has switched to; nothing where the desktop does
  // not tell.
  virtual std::optional<std::uint32_t> LayoutGroup() = 0;
  // Whether the portal finds the key of a keysym in the first layout of the keymap while the
  // compositor reads that key with the active one.
  virtual bool TypesWithFirstLayout() = 0;
  // Whether the desktop can commit text over its input method at all.
  virtual bool CommitsText() = 0;
  // Whether text can be committed over the desktop's input method into the window: it has the
  // keyboard focus and takes text so.
  virtual bool TakesCommittedText(std::uint64_t id) = 0;
  // Commits the text into the window over the input method, for the caller's remote desktop
  // session; returns once it has been delivered, false when it was refused.
  virtual bool CommitText(std::uint64_t id, const QString& session, const QString& text) = 0;
};

}  // namespace skeda
