/*
 * Keeps a list of names, one shared definition record and the files of a folder in step. Start-up
 * fills the list from the folder; from then on the list's selection alone decides which file the
 * record is loaded from or saved to. Loading resets the record before reading, and saving writes
 * it back whole. Both directions take their path from FilePath, so an entry is saved to the file
 * it was read from.
 */
#include "definitions/definition_library.h"

#include <utility>

#include "definitions/definition_file.h"
#include "definitions/definition_names.h"

namespace skeda {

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
  for (DefinitionFile& file : ListDefinitionFiles(files_, folder_)) {
    // Encoding the listed name as UTF-8 would not give back these bytes, so the real file name is
    // kept for FilePath.
    if (!IsValidUtf8(file.file_name)) file_names_.emplace(file.name, std::move(file.file_name));
    list_.Add(file.name);
  }
  if (list_.Count() > 0) SelectAndLoad(0);
}

void DefinitionLibrary::LoadDefinition() {
  const int selected = list_.SelectedIndex();
  if (selected < 0) return;
  // The reader sets only what the file mentions and appends to the templates, so without the reset
  // the previous definition's text would remain and run into the new one.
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
    // An empty answer goes back to the first entry and reloads it, which replaces what the record
    // held.
    if (list_.Count() > 0) SelectAndLoad(0);
    return;
  }
  // A name that would leave the folder never reaches the file system.
  if (!IsSafeDefinitionName(name)) {
    messages_.Show(u"can't use \"" + name +
                   u"\" as a name: a name must not hold \"/\" and must not be \".\" or \"..\"");
    return;
  }
  int found = -1;
  // The entry goes into small letters, the answer is compared as typed.
  for (int i = 0; i < list_.Count() && found < 0; ++i) {
    if (ToLower(list_.Entry(i)) == name) found = i;
  }
  // Add returns the sorted position, which need not be the last. A new name that has no file yet
  // loads as the reset values; its file appears with the first save.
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
  auto listed = file_names_.find(name);
  return listed != file_names_.end() ? JoinPath(folder_, listed->second)
                                     : DefinitionFilePath(folder_, name);
}

void DefinitionLibrary::SelectAndLoad(int index) {
  list_.Select(index);
  LoadDefinition();
}

}  // namespace skeda
