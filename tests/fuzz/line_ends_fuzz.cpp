#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/line_ends.h"

// Incoming and outgoing line-end rules on any text: no crash, and the way out undoes the way
// in wherever the text held no CR of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skeda::Text text(reinterpret_cast<const char16_t*>(data), size / 2);
  skeda::Text in = skeda::ToSystemLineEnds(text);
  skeda::Text out = skeda::ToLinuxLineEnds(in);
  if (text.find(u'\r') == skeda::Text::npos && out != text) std::abort();
  return 0;
}
