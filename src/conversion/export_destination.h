// Where a run with "export to file" writes its results.
#pragma once

#include <memory>
#include <string>

#include "base/files.h"

namespace skeda {

class ExportDestination {
 public:
  ExportDestination() = default;
  ExportDestination(const ExportDestination&) = delete;
  ExportDestination& operator=(const ExportDestination&) = delete;
  virtual ~ExportDestination() = default;
  // Opens the destination empty for writing; nothing, with the reason, when it cannot.
  virtual std::unique_ptr<OutputFile> Open(FileError* error) = 0;
  // The name that messages give the destination.
  virtual std::string Name() const = 0;
};

// A file of the file system, created or emptied by every run.
class ExportFileDestination final : public ExportDestination {
 public:
  ExportFileDestination(FileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  std::unique_ptr<OutputFile> Open(FileError* error) override {
    return files_.OpenForWriting(path_, error);
  }
  std::string Name() const override { return path_; }

 private:
  FileSystem& files_;
  std::string path_;
};

}  // namespace skeda
