/*
 * Drops a CR that a LF follows and passes on any other. A CR that ends a write is held until the
 * next write or Close settles it: "a\r" and then "\nb" go out as "a" and "\nb".
 */
#include "app/line_feed_output.h"

#include <string>

namespace skeda {

void LineFeedOutputFile::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  std::string converted;
  // One byte more than the input, for a CR held from the write before.
  converted.reserve(bytes.size() + 1);
  if (held_cr_ && bytes.front() != '\n') converted += '\r';
  held_cr_ = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    if (byte != '\r') {
      converted += byte;
    } else if (i + 1 == bytes.size()) {
      held_cr_ = true;
    } else if (bytes[i + 1] != '\n') {
      converted += byte;
    }
  }
  out_->Write(converted);
}

FileStatus LineFeedOutputFile::Close() {
  if (held_cr_) out_->Write("\r");
  held_cr_ = false;
  return out_->Close();
}

}  // namespace skeda
