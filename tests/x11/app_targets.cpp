#include "app_targets.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/keys.h"
#include "platform/keystroke_router.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_display.h"
#include "wait_until.h"

namespace skeda {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A folder of the target's own for its document, profile and what it received.
fs::path NewFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  // Never a shared folder: the target removes its folder when it goes.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder for " + stem);
  return pattern;
}

// Removes the folder that holds the file, once its program has ended.
void RemoveFolderOf(const std::string& file) {
  std::error_code error;
  fs::remove_all(fs::path(file).parent_path(), error);
}

// Activates the window and types the key line into it with Skeda's own typer: through the back
// end, or the X server's where none is given.
bool TypeInto(const std::string& title, const Text& line, KeystrokeBackend* keys = nullptr) {
  X11Display display;
  X11Backend x11(display);
  KeystrokeRouter router({keys != nullptr ? keys : &x11});
  if (!router.Activate(FromUtf8(title))) return false;
  bool typed = router.Type(ParseKeyLine(line).actions);
  router.EndSend();
  return typed;
}

fs::file_time_type ChangeTime(const fs::path& path) {
  std::error_code error;
  return fs::last_write_time(path, error);
}

std::vector<std::string> WriterCommand(const std::string& plugin) {
  return {"python3", SKEDA_APP_TARGET_SCRIPT, "writer", plugin};
}

// The browser on a page of app_target.py ("textarea", "form") in a profile of its own.
std::vector<std::string> ChromiumCommand(const std::string& page, const std::string& title,
                                         const fs::path& folder,
                                         const std::string& platform = "--ozone-platform=x11") {
  std::vector<std::string> command = {
      "python3", SKEDA_APP_TARGET_SCRIPT, page, title, "chromium",
      // No network but loopback, and nothing that asks or updates on a first start.
      "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-quic", "--disable-default-apps", "--password-store=basic",
      "--user-data-dir=" + (folder / "profile").string()};
  // Chromium starts as root only without its sandbox; users never run it so.
  if (geteuid() == 0) command.push_back("--no-sandbox");
  command.push_back(platform);
  command.push_back("--app=URL");
  return command;
}

// Nothing that asks or shows a page of its own on a first start, and none of the browser's own
// connections: only the local page is loaded.
constexpr const char* kFirefoxPreferences[] = {
    "browser.shell.checkDefaultBrowser\", false",
    "browser.startup.homepage_override.mstone\", \"ignore\"",
    "startup.homepage_welcome_url\", \"\"",
    "startup.homepage_welcome_url.additional\", \"\"",
    "browser.aboutwelcome.enabled\", false",
    "datareporting.policy.dataSubmissionEnabled\", false",
    "datareporting.policy.firstRunURL\", \"\"",
    "datareporting.healthreport.uploadEnabled\", false",
    "toolkit.telemetry.enabled\", false",
    "toolkit.telemetry.reportingpolicy.firstRun\", false",
    "app.normandy.enabled\", false",
    "app.update.auto\", false",
    "browser.safebrowsing.malware.enabled\", false",
    "browser.safebrowsing.phishing.enabled\", false",
    "browser.safebrowsing.downloads.enabled\", false",
    "extensions.update.enabled\", false",
    "extensions.getAddons.cache.enabled\", false",
    "browser.search.update\", false",
    "browser.region.update.enabled\", false",
    "network.captive-portal-service.enabled\", false",
    "network.connectivity-service.enabled\", false",
    "network.dns.disablePrefetch\", true",
    "network.prefetch-next\", false",
    "media.gmp-manager.updateEnabled\", false",
    "services.settings.server\", \"http://127.0.0.1:9/\"",
    "browser.newtabpage.enabled\", false",
    "browser.formfill.enable\", false",
    "signon.rememberSignons\", false",
    "browser.sessionstore.resume_from_crash\", false",
};

std::vector<std::string> FirefoxCommand(const std::string& page, const std::string& title,
                                        const fs::path& folder) {
  const fs::path profile = folder / "profile";
  fs::create_directories(profile);
  std::ofstream preferences(profile / "user.js");
  for (const char* preference : kFirefoxPreferences) {
    preferences << "user_pref(\"" << preference << ");\n";
  }
  return {"python3",
          SKEDA_APP_TARGET_SCRIPT,
          page,
          title,
          "firefox-esr",
          "--no-remote",
          "--new-instance",
          "--profile",
          profile.string(),
          "URL"};
}

// Firefox keeps what it writes outside the profile in the target's folder too.
std::vector<std::string> FirefoxEnvironment(const fs::path& folder) {
  return {"HOME=" + folder.string(), "MOZ_CRASHREPORTER_DISABLE=1"};
}

}  // namespace

WriterTarget::WriterTarget(const std::string& plugin)
    : WriterTarget(plugin, NewFolder("skeda-writer") / ("skeda-writer-" + plugin + ".txt"), {},
                   nullptr) {}

WriterTarget::WriterTarget(KeystrokeBackend& wayland)
    : WriterTarget("gtk3", NewFolder("skeda-writer") / "skeda-writer-wayland.txt",
                   {"GDK_BACKEND=wayland"}, &wayland) {}

// The window's title begins with the document's file name.
WriterTarget::WriterTarget(const std::string& plugin, const std::filesystem::path& document,
                           const std::vector<std::string>& environment, KeystrokeBackend* keys)
    : TypingTarget(document.filename().string(), document.string(), WriterCommand(plugin),
                   environment),
      keys_(keys) {}

WriterTarget::~WriterTarget() {
  Close();
  RemoveFolderOf(file_);
}

std::string WriterTarget::Received() {
  fs::file_time_type before = ChangeTime(file_);
  if (!TypeInto(title_, u"^s", keys_)) return {};
  // A document without changes may not be written again: then the last save holds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (ChangeTime(file_) == before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  std::string text = ReadFile(file_);
  // The text filter writes UTF-8 with a byte order mark and ends every paragraph with LF.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool WriterTarget::Clear() {
  return TypeInto(title_, u"^a{DEL}", keys_) && WaitFor("").empty();
}

ChromiumTarget::ChromiumTarget(const std::string& title, bool wayland)
    : ChromiumTarget(title, wayland, NewFolder("skeda-chromium")) {}

ChromiumTarget::ChromiumTarget(const std::string& title, bool wayland,
                               const std::filesystem::path& folder)
    : TypingTarget(title, (folder / "value").string(),
                   ChromiumCommand("textarea", title, folder,
                                   wayland ? "--ozone-platform=wayland" : "--ozone-platform=x11"),
                   {}) {}

ChromiumTarget::~ChromiumTarget() {
  Close();
  RemoveFolderOf(file_);
}

std::string ChromiumTarget::Received() {
  return ReadFile(file_);
}

bool ChromiumTarget::Clear() {
  return TypeInto(title_, u"^a{DEL}") && WaitFor("").empty();
}

FirefoxTarget::FirefoxTarget(const std::string& title)
    : FirefoxTarget(title, NewFolder("skeda-firefox")) {}

FirefoxTarget::FirefoxTarget(const std::string& title, const std::filesystem::path& folder)
    : TypingTarget(title, (folder / "value").string(), FirefoxCommand("textarea", title, folder),
                   FirefoxEnvironment(folder)) {}

FirefoxTarget::~FirefoxTarget() {
  Close();
  RemoveFolderOf(file_);
}

std::string FirefoxTarget::Received() {
  return ReadFile(file_);
}

bool FirefoxTarget::Clear() {
  return TypeInto(title_, u"^a{DEL}") && WaitFor("").empty();
}

FormTarget::FormTarget(Browser browser, const std::string& title)
    : FormTarget(browser, title, NewFolder("skeda-form")) {}

FormTarget::FormTarget(Browser browser, const std::string& title,
                       const std::filesystem::path& folder)
    : TypingTarget(
          title, (folder / "submitted").string(),
          browser == Browser::kFirefox ? FirefoxCommand("form", title, folder)
                                       : ChromiumCommand("form", title, folder),
          browser == Browser::kFirefox ? FirefoxEnvironment(folder) : std::vector<std::string>{}) {}

FormTarget::~FormTarget() {
  Close();
  RemoveFolderOf(file_);
}

std::string FormTarget::Received() {
  return ReadFile(file_);
}

std::string FormTarget::FirstField() {
  return ReadFile(file_ + ".field");
}

bool FormTarget::WaitForLoads(std::size_t loads) {
  return WaitUntil(
      [&] {
        std::string lines = ReadFile(file_ + ".ready");
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) >= loads;
      },
      std::chrono::seconds(30));
}

MousepadTarget::MousepadTarget() : MousepadTarget(NewFolder("skeda-mousepad") / "document.txt") {}

// The title shows the whole path; the file exists, so Ctrl+S saves without asking. A window of
// its own, which no other instance takes the file over from, with settings that last only as
// long as it runs, so no earlier session is offered for restoring.
MousepadTarget::MousepadTarget(const std::filesystem::path& document)
    : TypingTarget(document.string() + " - Mousepad", document.string(),
                   {"sh", "-c", ": > \"$0\"; exec mousepad --disable-server \"$0\""},
                   {"GSETTINGS_BACKEND=memory",
                    "XDG_CONFIG_HOME=" + (document.parent_path() / "config").string(),
                    "XDG_DATA_HOME=" + (document.parent_path() / "data").string()}) {}

MousepadTarget::~MousepadTarget() {
  Close();
  RemoveFolderOf(file_);
}

std::string MousepadTarget::Received() {
  fs::file_time_type before = ChangeTime(file_);
  // Found by the file's path, whatever its mark for a modified document; the key goes through
  // the server, as a chained xdotool command would send it to the window as a synthetic event.
  if (!RunShell("xdotool search --name '" + file_ +
                "' windowactivate --sync && xdotool key ctrl+s")) {
    return {};
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (ChangeTime(file_) == before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  return ReadFile(file_);
}

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace skeda
