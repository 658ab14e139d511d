// Files of the system: the text-line reader, the export file's name and the file system.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace skeda {

// Lines of a text: CR LF or a lone CR ends a line, a lone LF stays in it; a text that holds no
// CR at all ends its lines at LF. A last line without a line end is a line; a final line end
// yields no empty line after it.
std::vector<Text> SplitTextLines(TextView text);

// The export file of the conversion run, in the application folder.
inline constexpr char kExportFileName[] = "macro.txt";

// folder + "/" + name.
std::string JoinPath(std::string_view folder, std::string_view name);

// What is known of one path.
struct FileFacts {
  bool is_directory = false;
  std::uint64_t size = 0;
  std::time_t last_change = 0;
};

// The regional date-time text of a moment in local time: "%x %X", or "%x" alone at exactly
// midnight, by the user's LC_TIME.
Text LocalDateTimeText(std::time_t moment);

// The outcome of a file operation: empty when it succeeded, else the reason.
struct FileError {
  std::string reason;
};
using FileStatus = std::optional<FileError>;

// A file opened for writing; bytes go out in order.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  virtual ~OutputFile() = default;
  // Appends bytes; a failure is kept and reported by Close.
  virtual void Write(std::string_view bytes) = 0;
  // Flushes and closes; reports the first failure of any write or of the close.
  virtual FileStatus Close() = 0;
};

// Standard output as an output file, buffered like the others; Close flushes it, reports the
// first failure and leaves the descriptor open.
std::unique_ptr<OutputFile> StandardOutputFile();

// The file system as the core sees it.
class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;
  // Names (without folder) of the regular files in the folder whose names end in the suffix.
  virtual std::vector<std::string> ListFiles(const std::string& folder,
                                             std::string_view suffix) = 0;
  // The whole content of a regular file, or nothing when it cannot be read.
  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  // Replaces the file's content atomically, through a symbolic link onto the file it points
  // to: when writing fails the old file stays as it was. The rename is synced to the disk; a
  // failure there is reported too, since the new content might not outlive a crash.
  virtual FileStatus ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // Creates the file, or empties an existing one, for writing; the reason on failure.
  virtual std::unique_ptr<OutputFile> OpenForWriting(const std::string& path, FileError* error) = 0;
  // Size and last change of a path, or nothing when it cannot be examined.
  virtual std::optional<FileFacts> Examine(const std::string& path) = 0;
};

// The machine's real file system.
class RealFileSystem final : public FileSystem {
 public:
  std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  FileStatus ReplaceFile(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<OutputFile> OpenForWriting(const std::string& path, FileError* error) override;
  std::optional<FileFacts> Examine(const std::string& path) override;
};

}  // namespace skeda
