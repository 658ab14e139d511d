// The saved definitions: one file per definition in the application folder, listed by name.
#pragma once

#include <map>
#include <string>

#include "base/files.h"
#include "definitions/caption.h"
#include "definitions/definition_list.h"
#include "definitions/macro_definition.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

namespace skeda {

class DefinitionLibrary {
 public:
  // The definition is the panel's record; the caption is that of the "export to file" box.
  DefinitionLibrary(FileSystem& files, std::string folder, MacroDefinition& definition,
                    DefinitionList& list, InputBox& input, MessageBox& messages, Focus& focus,
                    Caption& export_caption);
  DefinitionLibrary(const DefinitionLibrary&) = delete;
  DefinitionLibrary& operator=(const DefinitionLibrary&) = delete;

  // Lists the folder's definition files, then selects and loads the first entry.
  void StartUpFill();
  // Resets the definition and reads the selected entry's file into it; a missing or
  // unreadable file leaves the reset values. Does nothing while no entry is selected.
  void LoadDefinition();
  // Asks for a name; selects and loads the entry of that name, or adds it as a new one.
  void NewCommand();
  // Saves the selected definition, then moves the focus into the iteration template.
  void SaveCommand();
  // Writes the definition to the selected entry's file, replacing it whole; a failure is shown
  // as a message naming the file and the reason. Does nothing while no entry is selected.
  void SaveDefinition();
  // The answer typed at the last prompt of the new command.
  const Text& NewDefinitionName() const { return new_definition_name_; }

 private:
  std::string FilePath(const Text& name) const;
  void SelectAndLoad(int index);

  FileSystem& files_;
  const std::string folder_;
  MacroDefinition& definition_;
  DefinitionList& list_;
  InputBox& input_;
  MessageBox& messages_;
  Focus& focus_;
  Caption& export_caption_;
  Text new_definition_name_;
  // The file name of each listed name whose file name is not its UTF-8.
  std::map<Text, std::string> file_names_;
};

}  // namespace skeda
