// The system clipboard through Qt: plain text and the files a file manager copied.
#pragma once

#include "platform/clipboard.h"

class QClipboard;

namespace skeda {

class QtClipboard final : public Clipboard {
 public:
  explicit QtClipboard(QClipboard& clipboard);

  bool HasText() override;
  Text GetText() override;
  std::optional<std::string> GetData(std::string_view mime_type) override;
  // True when a file list names at least one local file.
  bool HasFiles() override;
  std::vector<std::string> GetFilePaths() override;
  void SetText(const Text& text) override;

 private:
  QClipboard& clipboard_;
};

}  // namespace skeda
