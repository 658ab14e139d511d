// Ends the program as soon as a window has painted for the first time.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class QuitOnFirstPaint final : public QObject {
 public:
  explicit QuitOnFirstPaint(QObject* window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Quits once the paint has gone through, so its cost is measured too.
      QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    }
    return false;
  }

 private:
  bool seen_ = false;
};
