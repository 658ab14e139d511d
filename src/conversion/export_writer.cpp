#include "conversion/export_writer.h"

namespace skeda {
namespace {

// Results gather into blocks of this many characters before they are encoded and written.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

void ExportWriter::Write(TextView text) {
  pending_.append(text);
  if (pending_.size() >= kBlockSize) Flush();
}

FileStatus ExportWriter::Close() {
  Flush();
  return file_->Close();
}

void ExportWriter::Flush() {
  // A surrogate pair split between two blocks would be written as two replacement characters.
  std::size_t end = pending_.size();
  if (end > 0 && IsHighSurrogate(pending_[end - 1])) --end;
  bytes_.clear();
  AppendUtf8(TextView(pending_).substr(0, end), bytes_);
  file_->Write(bytes_);
  pending_.erase(0, end);
}

}  // namespace skeda
