/*
 * Starts programs that receive typing under Wayland and polls until their windows can take it.
 * Each target hands its command line and environment to TypingTarget and differs in how it reads
 * back what arrived: foot from its file, the Qt and GTK windows on a signal. The waits ask the
 * back end or sway again until a condition holds or time runs out, so a test calls them between
 * starting a target and sending keys.
 */
#include "wayland_targets.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "wait_until.h"

namespace skeda {

// sh binds the word after its script to $0, the file cat writes. Without -icanon the terminal
// would hold keys back until Enter and act on Backspace itself; without -ixon it would swallow
// Ctrl+S and Ctrl+Q.
FootTarget::FootTarget(const std::string& title)
    : TypingTarget(title, TempFile("skeda-foot"),
                   {"foot", "--title", title, "--app-id", "skeda-test", "sh", "-c",
                    "stty -icanon -ixon; exec cat > \"$0\""},
                   {"LC_ALL=C.UTF-8"}) {}

std::string FootTarget::Received() {
  return ReadReceived();
}

QtWaylandTarget::QtWaylandTarget(const std::string& title)
    : TypingTarget(title, TempFile("skeda-qt-wayland"), {SKEDA_QT_TEXT_TARGET, title},
                   {"QT_QPA_PLATFORM=wayland"}) {}

std::string QtWaylandTarget::Received() {
  return ReceivedOnSignal();
}

GtkTarget::GtkTarget(const std::string& title)
    : TypingTarget(title, TempFile("skeda-gtk"), {"/usr/bin/python3", SKEDA_GTK_TEXT_TARGET, title},
                   {"GDK_BACKEND=wayland"}) {}

std::string GtkTarget::Received() {
  return ReceivedOnSignal();
}

// Each early return leaves ok_ false, and the destructor still clears away whatever was started.
HeadlessMutter::HeadlessMutter() {
  std::string folder = (std::filesystem::temp_directory_path() / "skeda-mutter-XXXXXX").string();
  // mkdtemp replaces the X's inside the string's own buffer. On failure runtime_dir_ stays empty,
  // which tells the destructor there is no folder to remove.
  if (mkdtemp(folder.data()) == nullptr) return;
  runtime_dir_ = folder;
  // mutter needs a session bus; it gets one of its own, never the machine's.
  const std::filesystem::path bus = std::filesystem::path(runtime_dir_) / "bus";
  bus_ = std::make_unique<Process>(
      std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--address=unix:path=" + bus.string()},
      std::vector<std::string>{});
  // The bus socket must exist before mutter starts, as mutter connects to it by this path.
  if (!WaitUntil([&] { return std::filesystem::exists(bus); }, std::chrono::seconds(20))) return;
  process_ = std::make_unique<Process>(
      std::vector<std::string>{"mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                               "800x600", "--wayland-display", display_},
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_dir_,
                               "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus.string()});
  // It listens once its socket is there.
  const std::filesystem::path socket = std::filesystem::path(runtime_dir_) / display_;
  ok_ = WaitUntil([&] { return std::filesystem::exists(socket); }, std::chrono::seconds(20));
}

HeadlessMutter::~HeadlessMutter() {
  // Mutter ends before the bus it uses, and the folder goes last because both keep their sockets
  // in it.
  process_.reset();
  bus_.reset();
  if (!runtime_dir_.empty()) std::filesystem::remove_all(runtime_dir_);
}

bool WaitForToplevel(KeystrokeBackend& backend, const std::string& title,
                     std::chrono::milliseconds timeout) {
  Text wanted = FromUtf8(title);
  return WaitUntil(
      [&] {
        for (const KeystrokeBackend::Window& window : backend.Windows()) {
          if (window.title == wanted) return true;
        }
        return false;
      },
      timeout);
}

bool WaitForToplevelBeginning(KeystrokeBackend& backend, const std::string& beginning,
                              std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        for (const KeystrokeBackend::Window& window : backend.Windows()) {
          // rfind from position 0 can match only at the start: "notes.txt" fits "notes.txt -
          // Editor" but not "My notes.txt".
          if (ToUtf8(window.title).rfind(beginning, 0) == 0) return true;
        }
        return false;
      },
      timeout);
}

bool WaitForSwayFocus(const std::string& title, std::chrono::milliseconds timeout) {
  // The title is handed over in the environment, so no quoting can go wrong.
  setenv("SKEDA_FOCUS_TITLE", title.c_str(), 1);
  // The pipeline's status is Python's: 0 when a focused node, tiled or floating, has exactly this
  // name. If swaymsg fails, the JSON doesn't parse, Python exits with an error and the poll goes
  // on. The script must contain no single quote, since the shell word is wrapped in them.
  const std::string focused =
      "swaymsg -t get_tree | /usr/bin/python3 -c '"
      "import json, os, sys\n"
      "def walk(n):\n"
      "  return (n.get(\"focused\") and n.get(\"name\") == os.environ[\"SKEDA_FOCUS_TITLE\"]) or "
      "any(walk(c) for c in n.get(\"nodes\", []) + n.get(\"floating_nodes\", []))\n"
      "sys.exit(0 if walk(json.load(sys.stdin)) else 1)'";
  return WaitUntil([&] { return RunShell(focused); }, timeout);
}

}  // namespace skeda
