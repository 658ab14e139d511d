// Opens a file in the desktop's default application for plain text.
#pragma once

#include "platform/desktop.h"

namespace skeda {

// The program comes from the user's and the desktop's default for text/plain
// (mimeapps.list), never from the file's content: an export file that reads like a script or a
// web page still opens as text.
class TextEditorLauncher final : public Launcher {
 public:
  FileStatus OpenInEditor(const std::string& path) override;
};

}  // namespace skeda
