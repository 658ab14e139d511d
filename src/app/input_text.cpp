#include "app/input_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/line_ends.h"

namespace skeda {
namespace {

// True when a LF stands without a CR in front, which is all the line-end rule changes; before
// is the byte in front of the bytes, none at the start of the text.
bool HasLoneLineFeed(std::string_view bytes, char before = '\0') {
  if (!bytes.empty() && bytes[0] == '\n' && before != '\r') return true;
  std::size_t i = 1;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each against the byte in front of it.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    const __m128i previous =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i - 1));
    const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(previous, cr), _mm_cmpeq_epi8(here, lf));
    if (_mm_movemask_epi8(lone) != 0) return true;
  }
#endif
  for (; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && bytes[i - 1] != '\r') return true;
  }
  return false;
}

// read(2), tried again when a signal interrupts it.
ssize_t ReadSome(int fd, char* to, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, to, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Bytes read from a file at a time, and bytes decoded into one block of text at most, unless
// a line is longer.
constexpr std::size_t kReadSize = std::size_t{1} << 20;
constexpr std::size_t kBlockSize = std::size_t{1} << 18;

}  // namespace

std::optional<std::string> ReadAllBytes(int fd, FileError* error) {
  // A regular file is read into one block of its size (and a byte to see the end); a pipe
  // into a block that doubles when full.
  std::string bytes;
  struct stat facts {};
  const bool regular = ::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode);
  bytes.resize(regular ? static_cast<std::size_t>(facts.st_size) + 1 : std::size_t{1} << 16);
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(2 * size);
    const ssize_t n = ReadSome(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0) {
      *error = FileError{std::strerror(errno)};
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  bytes.resize(size);
  // A doubled block can be nearly twice the input; the input should not hold more.
  if (!regular) bytes.shrink_to_fit();
  return bytes;
}

std::unique_ptr<InputText> InputText::Open(int fd, FileError* error) {
  struct stat facts {};
  if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) && ::lseek(fd, 0, SEEK_CUR) == 0) {
    // The first reading only looks for a lone LF; the last byte of each piece goes with the
    // next, since a CR LF may lie across two pieces.
    std::string piece(kReadSize, '\0');
    char before = '\0';
    bool lone_line_feed = false;
    for (;;) {
      const ssize_t n = ReadSome(fd, piece.data(), kReadSize);
      if (n < 0) {
        *error = FileError{std::strerror(errno)};
        return nullptr;
      }
      if (n == 0) break;
      const auto size = static_cast<std::size_t>(n);
      if (HasLoneLineFeed(std::string_view(piece).substr(0, size), before)) {
        lone_line_feed = true;
        break;
      }
      before = piece[size - 1];
    }
    if (!lone_line_feed && ::lseek(fd, 0, SEEK_SET) == 0) {
      const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      if (own >= 0) return std::unique_ptr<InputText>(new InputText(own, {}));
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) {
      *error = FileError{std::strerror(errno)};
      return nullptr;
    }
  }
  std::optional<std::string> bytes = ReadAllBytes(fd, error);
  if (!bytes) return nullptr;
  // The line ends first, on the bytes: that costs a copy of the bytes, not of the text.
  if (HasLoneLineFeed(*bytes)) *bytes = ToSystemLineEnds(*bytes);
  return std::unique_ptr<InputText>(new InputText(-1, std::move(*bytes)));
}

InputText::~InputText() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputText::ReadMore() {
  if (!reading_) return false;
  // The decoded bytes go; the rest moves to the front.
  bytes_.erase(0, start_);
  start_ = 0;
  const std::size_t held = bytes_.size();
  bytes_.resize(held + kReadSize);
  const ssize_t n = ReadSome(fd_, bytes_.data() + held, kReadSize);
  bytes_.resize(held + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  if (n < 0) failure_ = FileError{std::strerror(errno)};
  if (n <= 0) reading_ = false;
  return n > 0;
}

bool InputText::NextBlock(TextView* block, bool* continues) {
  // A block ends with the CR of the last CR LF among the next kBlockSize bytes, or of the
  // first one behind them; CR and LF are single bytes in UTF-8 and in Windows-1252, and no
  // sequence of other bytes holds them. The LF begins the next block.
  std::size_t cut = std::string_view::npos;
  // Where the search behind the first kBlockSize bytes goes on after more bytes came in, so
  // that a long line is searched once.
  std::size_t searched = kBlockSize;
  for (;;) {
    const std::string_view rest = std::string_view(bytes_).substr(start_);
    for (std::size_t lf = rest.rfind('\n', kBlockSize); lf != std::string_view::npos && lf > 0;
         lf = rest.rfind('\n', lf - 1)) {
      if (rest[lf - 1] == '\r') {
        cut = lf;
        break;
      }
    }
    if (cut == std::string_view::npos && rest.size() > kBlockSize) {
      for (std::size_t lf = rest.find('\n', searched); lf != std::string_view::npos;
           lf = rest.find('\n', lf + 1)) {
        if (rest[lf - 1] == '\r') {
          cut = lf;
          break;
        }
      }
      searched = std::max(searched, rest.size());
    }
    if (cut != std::string_view::npos || !ReadMore()) break;
  }
  const std::string_view rest = std::string_view(bytes_).substr(start_);
  if (rest.empty()) return false;
  const std::size_t end = cut == std::string_view::npos ? rest.size() : cut;
  block_.clear();
  AppendFromUtf8(rest.substr(0, end), block_);
  start_ += end;
  // Bytes read whole are given back once they are decoded.
  if (!reading_ && start_ == bytes_.size()) {
    std::string().swap(bytes_);
    start_ = 0;
  }
  *block = block_;
  *continues = cut != std::string_view::npos;
  return true;
}

}  // namespace skeda
