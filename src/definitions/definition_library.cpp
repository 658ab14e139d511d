#include "definitions/definition_library.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "definitions/definition_file.h"

namespace skeda {
namespace {

constexpr std::string_view kExtension = ".skd";

// A name that would leave the folder or make no plain file name never reaches the file system.
bool IsSafeName(TextView name) {
  return name != u"." && name != u".." && name.find_first_of(u"/\0", 0, 2) == TextView::npos;
}

}  // namespace

DefinitionLibrary::DefinitionLibrary(FileSystem& files, std::string folder,
                                     MacroDefinition& definition, DefinitionList& list,
                                     InputBox& input, MessageBox& messages, Focus& focus,
                                     Caption& export_caption)
    : files_(files),
      folder_(std::move(folder)),
      definition_(definition),
      list_(list),
      input_(input),
      messages_(messages),
      focus_(focus),
      export_caption_(export_caption) {}

void DefinitionLibrary::StartUpFill() {
  std::vector<std::string> stems;
  for (const std::string& file_name : files_.ListFiles(folder_, kExtension)) {
    stems.push_back(file_name.substr(0, file_name.size() - kExtension.size()));
  }
  // A name that is not valid UTF-8 (saved under Windows-1252, say) is listed as read through
  // Windows-1252 and keeps its file; a UTF-8 name that reads the same is the one listed.
  std::stable_partition(stems.begin(), stems.end(), IsValidUtf8);
  std::set<Text> listed;
  for (const std::string& stem : stems) {
    const Text name = FromUtf8(stem);
    // "..skd" would list as ".", a name the new command refuses.
    if (!IsSafeName(name) || !listed.insert(name).second) continue;
    if (!IsValidUtf8(stem)) file_stems_.emplace(name, stem);
    list_.Add(name);
  }
  if (list_.Count() > 0) SelectAndLoad(0);
}

void DefinitionLibrary::LoadDefinition() {
  const int selected = list_.SelectedIndex();
  if (selected < 0) return;
  definition_.Reset();
  export_caption_.Set(u"export to " + FromUtf8(JoinPath(folder_, kExportFileName)));
  if (auto bytes = files_.ReadFile(FilePath(list_.Entry(selected)))) {
    ReadDefinitionFile(*bytes, definition_);
  }
}

void DefinitionLibrary::NewCommand() {
  new_definition_name_ = input_.Ask(u"please enter name:", u"New Macro", u"");
  const Text& name = new_definition_name_;
  if (name.empty()) {
    if (list_.Count() > 0) SelectAndLoad(0);
    return;
  }
  if (!IsSafeName(name)) {
    messages_.Show(u"can't use \"" + name +
                   u"\" as a name: a name must not hold \"/\" and must not be \".\" or \"..\"");
    return;
  }
  int found = -1;
  // The entry goes into small letters, the answer is compared as typed.
  for (int i = 0; i < list_.Count() && found < 0; ++i) {
    if (ToLower(list_.Entry(i)) == name) found = i;
  }
  SelectAndLoad(found >= 0 ? found : list_.Add(name));
  focus_.MoveTo(FocusTarget::kIterationTemplate);
}

void DefinitionLibrary::SaveCommand() {
  SaveDefinition();
  focus_.MoveTo(FocusTarget::kIterationTemplate);
}

void DefinitionLibrary::SaveDefinition() {
  const int selected = list_.SelectedIndex();
  if (selected < 0) return;
  const std::string path = FilePath(list_.Entry(selected));
  // Replaced atomically: a failed save leaves the old file as it was.
  if (FileStatus failure = files_.ReplaceFile(path, WriteDefinitionFile(definition_))) {
    messages_.Show(u"can't save " + FromUtf8(path) + u": " + FromUtf8(failure->reason));
  }
}

std::string DefinitionLibrary::FilePath(const Text& name) const {
  auto listed = file_stems_.find(name);
  const std::string stem = listed != file_stems_.end() ? listed->second : ToUtf8(name);
  return JoinPath(folder_, stem + std::string(kExtension));
}

void DefinitionLibrary::SelectAndLoad(int index) {
  list_.Select(index);
  LoadDefinition();
}

}  // namespace skeda
