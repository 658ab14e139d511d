/*
 * Swaps in the theme's icons once: an event filter on the window waits for its first paint and
 * queues the swap, which then removes the filter. The object is a child of the window and is
 * deleted with it.
 */
#include "window/theme_icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace skeda {

ThemeIconsAfterFirstPaint::ThemeIconsAfterFirstPaint(
    QWidget* window, std::vector<std::pair<QAbstractButton*, Picture>> buttons,
    Picture window_picture)
    : QObject(window),
      window_(window),
      buttons_(std::move(buttons)),
      window_picture_(window_picture) {
  window_->installEventFilter(this);
}

bool ThemeIconsAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint && !asked_) {
    // More paints may come before the timer fires; the flag keeps them from queueing a second
    // swap.
    asked_ = true;
    // Behind the paint that is under way, so that it reaches the screen first.
    QTimer::singleShot(0, this, [this] { UseTheme(); });
  }
  return false;
}

void ThemeIconsAfterFirstPaint::UseTheme() {
  window_->removeEventFilter(this);
  window_->setWindowIcon(ThemeIcon(window_picture_, window_->windowIcon()));
  for (const auto& [button, picture] : buttons_)
    button->setIcon(ThemeIcon(picture, button->icon()));
}

}  // namespace skeda
