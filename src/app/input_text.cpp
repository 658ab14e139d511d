#include "app/input_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/line_ends.h"

namespace skeda {
namespace {

// True when a LF stands without a CR in front, which is all the line-end rule changes.
bool HasLoneLineFeed(std::string_view bytes) {
  if (!bytes.empty() && bytes[0] == '\n') return true;
  std::size_t i = 1;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each against the byte in front of it.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i - 1));
    const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(here, lf));
    if (_mm_movemask_epi8(lone) != 0) return true;
  }
#endif
  for (; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && bytes[i - 1] != '\r') return true;
  }
  return false;
}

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
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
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

std::optional<InputBytes> InputBytes::Read(int fd, FileError* error) {
  struct stat facts {};
  if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_size > 0) {
    const auto size = static_cast<std::size_t>(facts.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      ::madvise(mapped, size, MADV_SEQUENTIAL);
      return InputBytes(static_cast<const char*>(mapped), size);
    }
  }
  // Pipes, terminals, empty files (which may still grow, as in /proc) and files that cannot
  // be mapped are read.
  std::optional<std::string> bytes = ReadAllBytes(fd, error);
  if (!bytes) return std::nullopt;
  return InputBytes(std::move(*bytes));
}

InputBytes::InputBytes(InputBytes&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      read_(std::move(other.read_)) {}

InputBytes::~InputBytes() {
  if (mapped_) ::munmap(const_cast<char*>(mapped_), size_);
}

Text DecodeInputText(InputBytes bytes) {
  const std::string_view view = bytes.view();
  if (HasLoneLineFeed(view)) return DecodeInputText(ToSystemLineEnds(view));
  return FromUtf8(view);
}

Text DecodeInputText(std::string bytes) {
  // The line ends first, on the bytes: that costs a copy of the bytes, not of the text.
  if (HasLoneLineFeed(bytes)) bytes = ToSystemLineEnds(bytes);
  Text text = FromUtf8(bytes);
  std::string().swap(bytes);
  return text;
}

}  // namespace skeda
