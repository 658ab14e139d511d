// Buttons and check boxes whose captions wrap onto more lines when they do not fit, as the
// desktop's forms draw them in the small places of the layout.
#pragma once

#include <QCheckBox>
#include <QPushButton>

namespace skeda {

class WrappingPushButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class WrappingCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The whole control takes the click, also where a wrapped caption lies.
  bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

}  // namespace skeda
