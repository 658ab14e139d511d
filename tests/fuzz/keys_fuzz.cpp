#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/keys.h"

// Any text as a key line: a valid line has only actions with a count the notation allows ({x 0}
// presses nothing), and a rejected line has no actions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skeda::Text line(reinterpret_cast<const char16_t*>(data), size / 2);
  skeda::KeyLine parsed = skeda::ParseKeyLine(line);
  if (!parsed.valid() && !parsed.actions.empty()) std::abort();
  for (const skeda::KeyAction& action : parsed.actions) {
    if (action.count > skeda::kMaxKeyRepeat) std::abort();
  }
  skeda::DescribeKeyActions(parsed.actions);
  return 0;
}
