// The open export file of a run: takes results as text, writes them as UTF-8.
#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/text.h"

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
  Text pending_;
  std::string bytes_;
};

}  // namespace skeda
