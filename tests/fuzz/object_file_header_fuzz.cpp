/*
 * Feeds the fuzzer's bytes to the object file header reader through a file system held in memory.
 * Every path reads as the same bytes, and writing fails. The result is not checked, so an input
 * fails only by a crash or a sanitizer report.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/clipboard_input.h"

namespace {

// A file system that holds one file: the fuzzer's bytes.
class OneFile final : public skeda::FileSystem {
 public:
  explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::vector<std::string> ListFiles(const std::string&, std::string_view) override { return {}; }
  std::optional<std::string> ReadFile(const std::string&) override { return bytes_; }
  skeda::FileStatus ReplaceFile(const std::string&, std::string_view) override {
    return skeda::FileError{"read-only"};
  }
  // The error is written unconditionally, so the pointer must not be null.
  std::unique_ptr<skeda::OutputFile> OpenForWriting(const std::string&,
                                                    skeda::FileError* error) override {
    *error = skeda::FileError{"read-only"};
    return nullptr;
  }
  // The size agrees with what ReadFile returns, 0 for an empty input.
  std::optional<skeda::FileFacts> Examine(const std::string&) override {
    return skeda::FileFacts{false, bytes_.size(), 0};
  }

 private:
  std::string bytes_;
};

}  // namespace

// Any bytes as the header of an object file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OneFile file(std::string(reinterpret_cast<const char*>(data), size));
  skeda::ReadObjectFileHeader(file, "/objects/any.fob");
  return 0;
}
