// The open export file of a run: takes results as text, writes them as UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/text.h"

namespace skeda {

class ExportWriter {
 public:
  explicit ExportWriter(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}
  ExportWriter(const ExportWriter&) = delete;
  ExportWriter& operator=(const ExportWriter&) = delete;

  // Appends the text, exactly; it reaches the file in large blocks.
  void Write(TextView text);
  // Writes what is left and closes the file; reports the first failure of any write.
  FileStatus Close();

 private:
  void Flush();

  std::unique_ptr<OutputFile> file_;
  // The UTF-8 not yet written.
  std::string bytes_;
  // A high surrogate at the end of the last result, which the next one may complete.
  std::optional<char16_t> held_high_surrogate_;
};

}  // namespace skeda
