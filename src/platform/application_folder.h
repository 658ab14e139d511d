// The application folder: where the definition files and the export file live.
#pragma once

#include <string>

namespace skeda {

// What the choice of the application folder depends on.
struct ApplicationFolderFacts {
  // The folder that holds the running executable.
  std::string executable_folder;
  // Whether the user may create files in it.
  bool executable_folder_writable = false;
  // The samples installed beside the program (PREFIX/share/skeda/examples for PREFIX/bin),
  // empty when the executable does not run from an installed tree.
  std::string packaged_samples;
  // $XDG_DATA_HOME as set (may be empty or relative, and is then ignored) and the home folder.
  std::string data_home;
  std::string home;
};

struct ApplicationFolderChoice {
  std::string folder;
  // Copied into the folder on its first start; empty when there is nothing to copy.
  std::string samples;
};

// The executable's folder when the user may write it and the program is not installed (a
// build or a copy of the program); else the user's data folder, $XDG_DATA_HOME/skeda or
// ~/.local/share/skeda, so that an installed program never writes beside its executable.
ApplicationFolderChoice ChooseApplicationFolder(const ApplicationFolderFacts& facts);

// The facts of the running program: its executable, its install tree and the environment.
ApplicationFolderFacts RunningProgramFacts();

// Creates the folder when it does not exist yet, and only then copies the samples in, never
// over a file: a folder that holds anything besides the samples' own folder is the user's and
// stays as it is.
void PrepareApplicationFolder(const ApplicationFolderChoice& choice);

// The application folder of the running program, prepared for its first start.
std::string ApplicationFolder();

}  // namespace skeda
