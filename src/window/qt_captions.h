// Captions that the core sets: the "export to file" check box and the buffer buttons with
// the marker under the current one. Captions are shown literally.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "definitions/caption.h"
#include "workspace/buffer_bar.h"

class QAbstractButton;
class QPushButton;

namespace skeda {

// A caption that names a path: where it is wider than the part of the button left uncovered, it
// is elided in the middle, and the whole caption is added to the button's tool tip.
class QtButtonCaption final : public QObject, public Caption {
 public:
  // set runs after every change of the caption; uncovered gives the width, from the button's
  // left edge, that no other control covers.
  QtButtonCaption(QAbstractButton* button, std::function<void()> set,
                  std::function<int()> uncovered);
  void Set(const Text& caption) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();

  QAbstractButton* button_;
  std::function<void()> set_;
  std::function<int()> uncovered_;
  QString tooltip_;
  QString caption_;
};

class QtBufferBar final : public BufferBar {
 public:
  // move_marker puts the marker under the button of an index.
  QtBufferBar(std::array<QPushButton*, 5> buttons, std::function<void(int)> move_marker)
      : buttons_(buttons), move_marker_(std::move(move_marker)) {}
  void SetCaption(int index, const Text& caption) override;
  void MoveMarker(int index) override { move_marker_(index); }

 private:
  std::array<QPushButton*, 5> buttons_;
  std::function<void(int)> move_marker_;
};

}  // namespace skeda
