// Definition names and their files in a folder, the same for the window and the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/text.h"

namespace skeda {

// The extension of a definition file, after the definition's name.
inline constexpr std::string_view kDefinitionExtension = ".skd";

// False for a name that would leave the folder or make no plain file name: one that holds "/"
// or a NUL, or is "." or "..".
bool IsSafeDefinitionName(TextView name);

// The file of the named definition in the folder.
std::string DefinitionFilePath(const std::string& folder, const Text& name);

// A definition file of a folder: the name it is listed by and its file's name.
struct DefinitionFile {
  Text name;
  std::string file_name;
};

// The folder's definition files, in the order of the window's list. A file name that is not
// valid UTF-8 (saved under Windows-1252, say) is listed as read through Windows-1252; a UTF-8
// name that reads the same is the one listed.
std::vector<DefinitionFile> ListDefinitionFiles(FileSystem& files, const std::string& folder);

}  // namespace skeda
