// The orange bar under the current buffer's button: a rounded rectangle, solid fill.
#pragma once

#include <QWidget>

namespace skeda {

class MarkerShape final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace skeda
