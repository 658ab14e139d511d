// Captions that the core sets: the "export to file" check box and the buffer buttons with
// the marker under the current one. Captions are shown literally.
#pragma once

#include <array>
#include <functional>

#include "definitions/caption.h"
#include "workspace/buffer_bar.h"

class QAbstractButton;
class QPushButton;

namespace skeda {

class QtButtonCaption final : public Caption {
 public:
  // set runs after every change of the caption.
  QtButtonCaption(QAbstractButton* button, std::function<void()> set)
      : button_(button), set_(std::move(set)) {}
  void Set(const Text& caption) override;

 private:
  QAbstractButton* button_;
  std::function<void()> set_;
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
