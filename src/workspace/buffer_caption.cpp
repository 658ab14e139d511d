#include "workspace/buffer_caption.h"

namespace skeda {
namespace {

constexpr std::size_t kHeadLength = 200;
constexpr std::size_t kCaptionLength = 10;

}  // namespace

Text BufferCaption(TextView text) {
  Text head(TrimSpaces(text).substr(0, kHeadLength));
  // Two spaces for the pair keep the length; a lone CR or LF stays.
  for (std::size_t i = head.find(u"\r\n"); i != Text::npos; i = head.find(u"\r\n", i + 2)) {
    head[i] = head[i + 1] = u' ';
  }
  head.resize(std::min(head.size(), kCaptionLength));
  return head;
}

}  // namespace skeda
