#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/file_lists.h"

namespace {

// Every path the parsers give is a local, absolute path without a NUL.
void CheckPaths(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) std::abort();
  }
}

}  // namespace

// Any bytes as a GNOME list of copied files and as a URI list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view list(reinterpret_cast<const char*>(data), size);
  CheckPaths(skeda::PathsOfGnomeCopiedFiles(list));
  CheckPaths(skeda::PathsOfUriList(list));
  return 0;
}
