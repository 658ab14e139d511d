// A frame of the window: a group box without a caption, painted as the style paints one, but
// from a small picture of that frame laid over the window's background: the corners copied,
// every edge line and the inside filled in one colour each. The style stretches a picture over
// the whole frame, which cost the first paint about half a millisecond per big frame.
#pragma once

#include <QGroupBox>

namespace skeda {

class FrameBox final : public QGroupBox {
 public:
  explicit FrameBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace skeda
