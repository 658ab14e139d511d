#include "wayland_targets.h"

#include <thread>

namespace skeda {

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

bool WaitForToplevel(KeystrokeBackend& backend, const std::string& title,
                     std::chrono::milliseconds timeout) {
  Text wanted = FromUtf8(title);
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const KeystrokeBackend::Window& window : backend.Windows()) {
      if (window.title == wanted) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace skeda
