/*
 * Collects Qt's messages from the guard's construction to its destruction, then replays them in
 * order through the handler that was there before. A fatal message is not collected: it ends the
 * process with a line built from the display variables. The handler is a plain function without an
 * object to reach, so the messages and the previous handler live at file scope, which fits one
 * guard at a time.
 */
#include "app/display_guard.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace skeda {

namespace {

// Holds copies of the strings, because the pointers in Qt's context need not outlast the handler's
// call.
struct HeldMessage {
  QtMsgType type;
  QString text;
  std::string category, file, function;
  int line;
};

std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Why no window could open, in the words of the variables that choose the display.
std::string NoDisplayLine() {
  const std::string x11 = Environment("DISPLAY");
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) {
    return "skeda: no display to open the window on: DISPLAY and WAYLAND_DISPLAY are not set "
           "(skeda-convert converts without one)";
  }
  std::string named;
  if (!x11.empty()) named += "DISPLAY=" + x11;
  // With DISPLAY=:0 and WAYLAND_DISPLAY=wayland-0 this gives "DISPLAY=:0,
  // WAYLAND_DISPLAY=wayland-0". The right-hand parentheses make a std::string first; without them
  // two character pointers would be added.
  if (!wayland.empty()) named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
  const std::string platform = Environment("QT_QPA_PLATFORM");
  if (!platform.empty()) named += " with QT_QPA_PLATFORM=" + platform;
  return "skeda: can't open the window: no display answers at " + named;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line = NoDisplayLine() + "\n";
    // Written straight to the descriptor, since _Exit does not flush stdio buffers.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    // Qt's state is broken at this point: nothing of it runs on the way out.
    std::_Exit(1);
  }
  // A context may carry null pointers, from which a std::string must not be built.
  held.push_back({type, text, context.category ? context.category : "",
                  context.file ? context.file : "", context.function ? context.function : "",
                  context.line});
}

}  // namespace

DisplayGuard::DisplayGuard() {
  previous = qInstallMessageHandler(Hold);
}

DisplayGuard::~DisplayGuard() {
  // The old handler comes back before the replay; otherwise the messages would reach Hold again
  // and grow held while the loop walks it.
  qInstallMessageHandler(previous);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
}

}  // namespace skeda
