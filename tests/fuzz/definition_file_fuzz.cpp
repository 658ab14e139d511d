#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "definitions/definition_file.h"

// Any bytes read as a definition file: no crash, and a record once read survives being
// written and read again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skeda::MacroDefinition first;
  skeda::ReadDefinitionFile(std::string_view(reinterpret_cast<const char*>(data), size), first);
  skeda::MacroDefinition second;
  skeda::ReadDefinitionFile(skeda::WriteDefinitionFile(first), second);
  if (!(first == second)) std::abort();
  return 0;
}
