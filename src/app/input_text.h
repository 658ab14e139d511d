// The input text of skeda-convert: the bytes of a file or of standard input.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/text.h"
#include "conversion/input_lines.h"

namespace skeda {

// Every byte of an open descriptor up to its end, or the reason why they cannot be read.
std::optional<std::string> ReadAllBytes(int fd, FileError* error);

// The text of an input, block by block as the run reads it, so that neither the bytes nor the
// text of a long input are held whole: UTF-8, a byte that is not UTF-8 read as Windows-1252,
// line ends taken like clipboard text. A regular file is read twice when its line ends are
// CR LF only: once to find that out, once for the text. Any other input, and a file whose line
// ends the rule changes, is read whole first.
class InputText final : public InputSource {
 public:
  // The input of an open descriptor, which the caller may close afterwards; nothing, with the
  // reason, when it cannot be read.
  static std::unique_ptr<InputText> Open(int fd, FileError* error);
  ~InputText() override;

  bool NextBlock(TextView* block, bool* continues) override;
  // The reason why reading stopped before the end of a file, or nothing.
  const std::optional<FileError>& failure() const { return failure_; }

 private:
  InputText(int fd, std::string bytes) : fd_(fd), reading_(fd >= 0), bytes_(std::move(bytes)) {}
  // Reads more bytes of the file behind those held; false at its end or on a failure.
  bool ReadMore();

  // A descriptor of its own of the file that is read as the run goes, or -1.
  int fd_;
  // True until the file's end is read.
  bool reading_;
  std::string bytes_;
  // The first byte of bytes_ not yet decoded.
  std::size_t start_ = 0;
  Text block_;
  std::optional<FileError> failure_;
};

}  // namespace skeda
