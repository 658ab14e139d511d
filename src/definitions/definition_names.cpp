#include "definitions/definition_names.h"

#include <algorithm>

#include "definitions/definition_list.h"

namespace skeda {

bool IsSafeDefinitionName(TextView name) {
  return name != u"." && name != u".." && name.find_first_of(u"/\0", 0, 2) == TextView::npos;
}

std::string DefinitionFilePath(const std::string& folder, const Text& name) {
  return JoinPath(folder, ToUtf8(name) + std::string(kDefinitionExtension));
}

std::vector<Text> ListDefinitionNames(FileSystem& files, const std::string& folder) {
  std::vector<Text> names;
  for (const std::string& file_name : files.ListFiles(folder, kDefinitionExtension)) {
    const Text name = FromUtf8(
        std::string_view(file_name).substr(0, file_name.size() - kDefinitionExtension.size()));
    // "..skd" would list as ".", a name the new command refuses.
    if (IsSafeDefinitionName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), DefinitionNameLess);
  return names;
}

}  // namespace skeda
