/*
 * Picks the folder in which the program keeps its data and fills it on a first start. Facts about
 * the executable, the environment and the home folder are gathered first, a choice that touches no
 * disk is made from them, and only then is the folder created and given its samples. Keeping the
 * choice free of system calls lets it be run on made-up facts.
 */
#include "platform/application_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/files.h"

namespace skeda {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  // getenv gives null for an unset variable, from which no string may be built; unset and empty
  // thus read the same.
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
  }
  return home;
}

// A folder that holds nothing but the installed samples (PREFIX/share/skeda/examples when the
// user's data folder is PREFIX/share, as after an install for one user) is new as well: only
// such a start copies, later ones find the user's files.
bool HoldsOnlySamples(const ApplicationFolderChoice& choice) {
  std::error_code error;
  int entries = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(choice.folder, error)) {
    if (++entries > 1 || !fs::equivalent(entry.path(), choice.samples, error)) return false;
  }
  // An empty folder passes as new, while one that cannot be listed does not, so nothing is copied
  // into it.
  return !error;
}

}  // namespace

ApplicationFolderChoice ChooseApplicationFolder(const ApplicationFolderFacts& facts) {
  if (facts.executable_folder_writable && facts.packaged_samples.empty()) {
    return {facts.executable_folder, ""};
  }
  // A relative $XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
  std::string data_home = facts.data_home;
  if (data_home.empty() || data_home.front() != '/') {
    // With neither a usable data folder nor a home, the executable's folder is the last resort,
    // even if it is not writable.
    if (facts.home.empty()) return {facts.executable_folder, ""};
    data_home = JoinPath(facts.home, ".local/share");
  }
  return {JoinPath(data_home, "skeda"), facts.packaged_samples};
}

ApplicationFolderFacts RunningProgramFacts() {
  ApplicationFolderFacts facts;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // An unreadable link leaves the current directory as the executable's folder.
  facts.executable_folder = error ? "." : executable.parent_path().string();
  facts.executable_folder_writable = ::access(facts.executable_folder.c_str(), W_OK) == 0;
  const fs::path samples = fs::path(facts.executable_folder) / SKEDA_DATA_FROM_BINDIR / "examples";
  if (fs::is_directory(samples, error)) facts.packaged_samples = samples.lexically_normal();
  facts.data_home = Environment("XDG_DATA_HOME");
  facts.home = HomeFolder();
  return facts;
}

void PrepareApplicationFolder(const ApplicationFolderChoice& choice) {
  std::error_code error;
  fs::create_directories(fs::path(choice.folder).parent_path(), error);
  // Only the parents were created above, so mkdir's success tells that this very call made the
  // folder, with access for its owner alone.
  const bool created = ::mkdir(choice.folder.c_str(), 0700) == 0;
  if (choice.samples.empty() || (!created && !HoldsOnlySamples(choice))) return;
  for (const fs::directory_entry& sample : fs::directory_iterator(choice.samples, error)) {
    // Subfolders and files with another extension are left out; a failed copy is ignored and the
    // rest still go on.
    if (sample.path().extension() != ".skd" || !sample.is_regular_file(error)) continue;
    fs::copy_file(sample.path(), fs::path(choice.folder) / sample.path().filename(),
                  fs::copy_options::skip_existing, error);
  }
}

std::string ApplicationFolder() {
  const ApplicationFolderChoice choice = ChooseApplicationFolder(RunningProgramFacts());
  PrepareApplicationFolder(choice);
  return choice.folder;
}

}  // namespace skeda
