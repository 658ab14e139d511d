#include "gtk_targets.h"

#include <filesystem>
#include <fstream>

namespace skeda {
namespace {

std::string EmptyFile(const std::string& path) {
  std::ofstream{path};
  return path;
}

// gedit's title for a file: its name, its folder in parentheses, and the program.
std::string GeditTitle(const std::string& path) {
  const std::filesystem::path file(path);
  return file.filename().string() + " (" + file.parent_path().string() + ") - gedit";
}

}  // namespace

Gtk4Target::Gtk4Target(const std::string& title)
    : TypingTarget(title, TempFile("skeda-gtk4"),
                   {"/usr/bin/python3", SKEDA_GTK4_TEXT_TARGET, title}, {"GDK_BACKEND=wayland"}) {}

GeditTarget::GeditTarget(const std::string& stem) : GeditTarget(EmptyFile(TempFile(stem)), 0) {}

GeditTarget::GeditTarget(const std::string& path, int)
    : TypingTarget(GeditTitle(path), path, {"gedit", "--standalone"}, {"GDK_BACKEND=wayland"}) {}

}  // namespace skeda
