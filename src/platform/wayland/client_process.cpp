/*
 * Walks /proc and narrows the numbered entries by owner, executable name and compositor socket
 * until one process id is left. This process's environment and each candidate's go through the
 * same socket lookup, so the two compare as canonical paths.
 */
#include "platform/wayland/client_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace skeda {
namespace {

namespace fs = std::filesystem;

// The compositor's socket as the environment names it, symbolic links followed.
std::optional<fs::path> SocketOf(const char* display, const char* runtime_dir) {
  // With the runtime folder /run/user/1000, an unset or empty display gives
  // /run/user/1000/wayland-0; an absolute display needs no folder.
  fs::path name = display != nullptr && *display != '\0' ? display : "wayland-0";
  if (name.is_relative()) {
    if (runtime_dir == nullptr || *runtime_dir == '\0') return std::nullopt;
    name = fs::path(runtime_dir) / name;
  }
  std::error_code error;
  fs::path socket = fs::canonical(name, error);
  if (error) return std::nullopt;
  return socket;
}

// A variable of the environment the process started with.
const char* Variable(const std::string& environment, std::string_view name, std::string& value) {
  // The equals sign keeps a longer name with the same beginning from matching.
  std::string prefix = std::string(name) + "=";
  for (std::size_t at = 0; at < environment.size();) {
    std::size_t end = environment.find('\0', at);
    if (end == std::string::npos) end = environment.size();
    if (environment.compare(at, prefix.size(), prefix) == 0) {
      // The returned pointer points into value, so the caller must keep that string unchanged
      // while using it.
      value = environment.substr(at + prefix.size(), end - at - prefix.size());
      return value.c_str();
    }
    at = end + 1;
  }
  return nullptr;
}

}  // namespace

int LocalClientProcess(std::string_view executable) {
  std::optional<fs::path> ours = SocketOf(getenv("WAYLAND_DISPLAY"), getenv("XDG_RUNTIME_DIR"));
  if (!ours || executable.empty()) return 0;
  int found = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat owner {};
    if (stat(entry.path().c_str(), &owner) != 0 || owner.st_uid != geteuid()) continue;
    std::error_code unreadable;
    // A link that cannot be read gives an empty path, whose name never equals the non-empty
    // executable.
    if (fs::read_symlink(entry.path() / "exe", unreadable).filename() != executable) continue;
    std::ifstream file(entry.path() / "environ", std::ios::binary);
    std::string environment((std::istreambuf_iterator<char>(file)), {});
    std::string display;
    std::string runtime_dir;
    std::optional<fs::path> theirs =
        SocketOf(Variable(environment, "WAYLAND_DISPLAY", display),
                 Variable(environment, "XDG_RUNTIME_DIR", runtime_dir));
    // An environ that cannot be read leaves both variables null and so gives no socket, which
    // differs from ours, known to be set here.
    if (theirs != ours) continue;
    if (found != 0) return 0;
    found = std::stoi(pid);
  }
  return found;
}

}  // namespace skeda
