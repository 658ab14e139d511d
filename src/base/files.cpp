#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace skeda {
namespace {

FileError ErrnoError() {
  return FileError{std::strerror(errno)};
}

// Writes all bytes to a descriptor; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class DescriptorFile final : public OutputFile {
 public:
  DescriptorFile(int fd, bool owned) : fd_(fd), owned_(owned) { buffer_.reserve(kBufferSize); }
  ~DescriptorFile() override {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override {
    if (error_) return;
    if (buffer_.size() + bytes.size() > kBufferSize) {
      Flush();
      if (bytes.size() >= kBufferSize) {
        if (!error_ && !WriteAll(fd_, bytes)) error_ = ErrnoError();
        return;
      }
    }
    buffer_.append(bytes);
  }

  FileStatus Close() override {
    Flush();
    if (owned_ && ::close(fd_) != 0 && !error_) error_ = ErrnoError();
    fd_ = -1;
    return error_;
  }

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  void Flush() {
    if (!error_ && !WriteAll(fd_, buffer_)) error_ = ErrnoError();
    buffer_.clear();
  }

  int fd_;
  bool owned_;
  std::string buffer_;
  FileStatus error_;
};

}  // namespace

std::vector<Text> SplitTextLines(TextView text) {
  std::vector<Text> lines;
  const bool lf_ends = text.find(u'\r') == TextView::npos;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || (lf_ends && c == u'\n')) {
      lines.emplace_back(text.substr(start, i - start));
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += '/';
  path += name;
  return path;
}

Text LocalDateTimeText(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
  char buffer[256];
  std::size_t n = std::strftime(buffer, sizeof buffer, midnight ? "%x" : "%x %X", &local);
  return FromUtf8(std::string_view(buffer, n));
}

std::vector<std::string> RealFileSystem::ListFiles(const std::string& folder,
                                                   std::string_view suffix) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    struct stat facts {};
    if (::stat(JoinPath(folder, name).c_str(), &facts) == 0 && S_ISREG(facts.st_mode)) {
      names.emplace_back(name);
    }
  }
  ::closedir(dir);
  return names;
}

std::optional<std::string> RealFileSystem::ReadFile(const std::string& path) {
  // Non-blocking, so that a FIFO under a file's name cannot hold the command at the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  std::string content;
  if (facts.st_size > 0) content.reserve(static_cast<std::size_t>(facts.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

namespace {

// The file a path names once symbolic links are followed, so that a save through a link
// replaces the file it points to and keeps the link; the file itself need not exist yet.
std::optional<std::string> LinkTarget(const std::string& path, FileError& error) {
  namespace fs = std::filesystem;
  fs::path file(path);
  // The limit of links the kernel follows in one path.
  for (int links = 0; links < 40; ++links) {
    struct stat facts {};
    if (::lstat(file.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) return file.string();
    std::error_code failure;
    fs::path target = fs::read_symlink(file, failure);
    if (failure) {
      error.reason = failure.message();
      return std::nullopt;
    }
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  error.reason = std::strerror(ELOOP);
  return std::nullopt;
}

// Writes the folder's entries to the disk, so that a rename in it survives a crash. A file
// system that cannot sync a folder says so with EINVAL; it has nothing more to write.
FileStatus SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrnoError();
  FileStatus status;
  if (::fsync(fd) != 0 && errno != EINVAL) status = ErrnoError();
  ::close(fd);
  return status;
}

}  // namespace

FileStatus RealFileSystem::ReplaceFile(const std::string& path, std::string_view bytes) {
  FileError link_error;
  const std::optional<std::string> resolved = LinkTarget(path, link_error);
  if (!resolved) return link_error;
  const std::string& file = *resolved;
  const std::filesystem::path target(file);
  const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
  std::string hidden_name = ".";
  hidden_name.append(target.filename().string()).append(".XXXXXX");
  std::string temp = JoinPath(folder, hidden_name);
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return ErrnoError();
  // A new file gets the usual mode; a replaced one keeps its own.
  struct stat old {};
  mode_t mode;
  if (::stat(file.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  FileStatus status;
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) status = ErrnoError();
  if (::close(fd) != 0 && !status) status = ErrnoError();
  if (!status && ::rename(temp.c_str(), file.c_str()) != 0) status = ErrnoError();
  if (status) {
    ::unlink(temp.c_str());
    return status;
  }
  return SyncFolder(folder);
}

std::unique_ptr<OutputFile> RealFileSystem::OpenForWriting(const std::string& path,
                                                           FileError* error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = ErrnoError();
    return nullptr;
  }
  return std::make_unique<DescriptorFile>(fd, true);
}

std::unique_ptr<OutputFile> StandardOutputFile() {
  return std::make_unique<DescriptorFile>(STDOUT_FILENO, false);
}

std::optional<FileFacts> RealFileSystem::Examine(const std::string& path) {
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return std::nullopt;
  return FileFacts{S_ISDIR(facts.st_mode), static_cast<std::uint64_t>(facts.st_size),
                   facts.st_mtime};
}

}  // namespace skeda
