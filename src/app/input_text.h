// The input text of skeda-convert: the bytes of a file or of standard input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

namespace skeda {

// Every byte of an open descriptor up to its end, or the reason why they cannot be read.
std::optional<std::string> ReadAllBytes(int fd, FileError* error);

// The bytes of an input: a regular file is mapped into memory, which spares a copy of it, any
// other input is read whole. The bytes stay readable after the descriptor is closed.
class InputBytes {
 public:
  // The bytes of an open descriptor, or nothing with the reason why they cannot be read.
  static std::optional<InputBytes> Read(int fd, FileError* error);

  InputBytes(InputBytes&& other) noexcept;
  InputBytes& operator=(InputBytes&&) = delete;
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;
  ~InputBytes();

  std::string_view view() const { return mapped_ ? std::string_view(mapped_, size_) : read_; }

 private:
  InputBytes(const char* mapped, std::size_t size) : mapped_(mapped), size_(size) {}
  explicit InputBytes(std::string read) : read_(std::move(read)) {}

  const char* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

// The text of input bytes: UTF-8, a byte that is not UTF-8 read as Windows-1252, line ends
// taken like clipboard text. Frees the bytes as soon as they are decoded.
Text DecodeInputText(std::string bytes);
Text DecodeInputText(InputBytes bytes);

}  // namespace skeda
