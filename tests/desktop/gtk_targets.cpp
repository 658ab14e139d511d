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

// A folder with a Firefox profile that starts without asking or updating anything.
std::string FirefoxFolder() {
  const std::string folder = TempFile("skeda-firefox");
  std::filesystem::create_directories(folder + "/profile");
  std::ofstream(folder + "/profile/user.js")
      << "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
         "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
         "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
         "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
         "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
         "user_pref(\"app.update.enabled\", false);\n";
  return folder;
}

}  // namespace

// Without an input method module Qt makes no input context, so it never enables the
// compositor's text input.
KeysOnlyQtTarget::KeysOnlyQtTarget(const std::string& title)
    : TypingTarget(title, TempFile("skeda-qt"), {SKEDA_QT_TEXT_TARGET, title},
                   {"QT_IM_MODULE=none"}) {}

Gtk4Target::Gtk4Target(const std::string& title)
    : TypingTarget(title, TempFile("skeda-gtk4"),
                   {"/usr/bin/python3", SKEDA_GTK4_TEXT_TARGET, title}, {"GDK_BACKEND=wayland"}) {}

GeditTarget::GeditTarget(const std::string& stem) : GeditTarget(EmptyFile(TempFile(stem)), 0) {}

GeditTarget::GeditTarget(const std::string& path, int)
    : TypingTarget(GeditTitle(path), path, {"gedit", "--standalone"}, {"GDK_BACKEND=wayland"}) {}

FirefoxTarget::FirefoxTarget(const std::string& title) : FirefoxTarget(title, FirefoxFolder()) {}

FirefoxTarget::FirefoxTarget(const std::string& title, const std::string& folder)
    : TypingTarget(title + " — Mozilla Firefox", folder + "/value",
                   {"/usr/bin/python3", SKEDA_APP_TARGET_SCRIPT, "textarea", title, "firefox-esr",
                    "--no-remote", "--new-instance", "--profile", folder + "/profile", "URL"},
                   {"MOZ_ENABLE_WAYLAND=1"}),
      folder_(folder) {}

FirefoxTarget::~FirefoxTarget() {
  Close();
  std::filesystem::remove_all(folder_);
}

}  // namespace skeda
