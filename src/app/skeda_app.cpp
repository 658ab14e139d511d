/*
 * Answers the command line first, and starts Qt only when no answer was due. The display guard
 * lives just for the construction of QApplication, so later messages of Qt are not held back. The
 * services are locals declared ahead of the window, so they are destroyed after it, and the
 * window's closing can still use them.
 */
#include "app/skeda_app.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>

#include <memory>
#include <optional>

#include "app/display_guard.h"
#include "app/session_keystrokes.h"
#include "app/skeda_command_line.h"
#include "app/start_up_warm_up.h"
#include "base/files.h"
#include "base/waiting.h"
#include "platform/application_folder.h"
#include "platform/gio/text_editor_launcher.h"
#include "window/frm_skeda.h"
#include "window/qt_clipboard.h"
#include "window/qt_desktop.h"

namespace skeda {

int RunSkeda(int argc, char** argv, const std::function<void(QWidget&)>& shown) {
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
  auto display_guard = std::make_unique<DisplayGuard>();
  QApplication app(argc, argv);
  display_guard.reset();
  const StartUpWarmUp warm_up;
  QApplication::setApplicationName(QStringLiteral("Skeda"));
  QApplication::setDesktopFileName(QStringLiteral("skeda"));
  // Desktops without an icon theme of their own still find the common action icons.
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  RealFileSystem files;
  QtClipboard clipboard(*QGuiApplication::clipboard());
  TextEditorLauncher launcher;
  SessionKeystrokes keystrokes;
  ThreadSleeper sleeper;
  FrmSkeda window(FrmSkedaServices{files, ApplicationFolder(), clipboard, launcher,
                                   keystrokes.activator(), keystrokes.keys(), sleeper});
  // The function is empty by default, and calling an empty std::function would throw.
  if (shown) shown(window);
  window.show();
  return QApplication::exec();
}

}  // namespace skeda
