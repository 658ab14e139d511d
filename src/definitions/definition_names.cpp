/*
 * Maps definition names to files in a folder and back, and refuses names that can't serve as a
 * plain file name. The listing cuts off the extension, drops refused and repeated names and sorts
 * the rest as the drop-down list does.
 */
#include "definitions/definition_names.h"

#include <algorithm>
#include <set>

#include "definitions/definition_list.h"

namespace skeda {

bool IsSafeDefinitionName(TextView name) {
  // The explicit length 2 makes the NUL one of the characters searched for; otherwise it would end
  // the set.
  return name != u"." && name != u".." && name.find_first_of(u"/\0", 0, 2) == TextView::npos;
}

std::string DefinitionFilePath(const std::string& folder, const Text& name) {
  return JoinPath(folder, ToUtf8(name) + std::string(kDefinitionExtension));
}

std::vector<DefinitionFile> ListDefinitionFiles(FileSystem& files, const std::string& folder) {
  std::vector<std::string> file_names = files.ListFiles(folder, kDefinitionExtension);
  // Valid UTF-8 names come first so that they win when two file names decode to the same text
  // below.
  std::stable_partition(file_names.begin(), file_names.end(), IsValidUtf8);
  std::vector<DefinitionFile> listed;
  std::set<Text> names;
  for (std::string& file_name : file_names) {
    Text name = FromUtf8(
        std::string_view(file_name).substr(0, file_name.size() - kDefinitionExtension.size()));
    // "..skd" would list as ".", a name the new command refuses.
    if (!IsSafeDefinitionName(name) || !names.insert(name).second) continue;
    listed.push_back(DefinitionFile{std::move(name), std::move(file_name)});
  }
  std::sort(listed.begin(), listed.end(), [](const DefinitionFile& a, const DefinitionFile& b) {
    return DefinitionNameLess(a.name, b.name);
  });
  return listed;
}

}  // namespace skeda
