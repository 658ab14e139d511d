#include "conversion/export_writer.h"

namespace skeda {
namespace {

// Encoded results gather into blocks of about this many bytes before they are written.
constexpr std::size_t kBlockSize = std::size_t{1} << 18;

}  // namespace

void ExportWriter::Write(TextView text) {
  if (text.empty()) return;
  // A surrogate pair split between two results is one character, as in the text they form.
  if (held_high_surrogate_) {
    const char16_t pair[2] = {*held_high_surrogate_, text.front()};
    const bool joins = IsLowSurrogate(text.front());
    AppendUtf8(TextView(pair, joins ? 2 : 1), bytes_);
    if (joins) text.remove_prefix(1);
    held_high_surrogate_.reset();
  }
  if (!text.empty() && IsHighSurrogate(text.back())) {
    held_high_surrogate_ = text.back();
    text.remove_suffix(1);
  }
  AppendUtf8(text, bytes_);
  if (bytes_.size() >= kBlockSize) Flush();
}

FileStatus ExportWriter::Close() {
  if (held_high_surrogate_) AppendUtf8(TextView(&*held_high_surrogate_, 1), bytes_);
  held_high_surrogate_.reset();
  Flush();
  return file_->Close();
}

void ExportWriter::Flush() {
  file_->Write(bytes_);
  bytes_.clear();
}

}  // namespace skeda
