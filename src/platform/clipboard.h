// The clipboard as the core sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace skeda {

class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  virtual ~Clipboard() = default;
  // True when the clipboard holds plain text.
  virtual bool HasText() = 0;
  // The plain text, lines ended by CR LF.
  virtual Text GetText() = 0;
  // The bytes of one format, named by its MIME type; nothing when the clipboard does not offer it.
  virtual std::optional<std::string> GetData(std::string_view mime_type) = 0;
  // True when the clipboard holds a list of copied files.
  virtual bool HasFiles() = 0;
  // The local paths of the copied files, in clipboard order.
  virtual std::vector<std::string> GetFilePaths() = 0;
  // Replaces the clipboard's content by plain text (lines ended by CR LF).
  virtual void SetText(const Text& text) = 0;
};

}  // namespace skeda
