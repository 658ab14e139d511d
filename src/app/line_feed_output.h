// Output with Linux line ends: each CR LF of the results becomes a LF on the way out.
#pragma once

#include <memory>
#include <string_view>

#include "base/files.h"

namespace skeda {

class LineFeedOutputFile final : public OutputFile {
 public:
  explicit LineFeedOutputFile(std::unique_ptr<OutputFile> out) : out_(std::move(out)) {}
  void Write(std::string_view bytes) override;
  FileStatus Close() override;

 private:
  std::unique_ptr<OutputFile> out_;
  // A CR at the end of a write waits for the next: it may be the first half of a CR LF.
  bool held_cr_ = false;
};

}  // namespace skeda
