// The icon theme's pictures for the window and its buttons, put in after the first paint: that
// paint shows the drawn pictures, and the first look into the theme does not hold it up.
#pragma once

#include <QObject>
#include <utility>
#include <vector>

#include "window/icons.h"

class QAbstractButton;
class QWidget;

namespace skeda {

class ThemeIconsAfterFirstPaint final : public QObject {
 public:
  // Watches the window; the buttons show the pictures given.
  ThemeIconsAfterFirstPaint(QWidget* window,
                            std::vector<std::pair<QAbstractButton*, Picture>> buttons,
                            Picture window_picture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UseTheme();

  QWidget* window_;
  std::vector<std::pair<QAbstractButton*, Picture>> buttons_;
  Picture window_picture_;
  bool asked_ = false;
};

}  // namespace skeda
