// The buffer buttons above the output box and the marker under the current one.
#pragma once

#include "base/text.h"

namespace skeda {

class BufferBar {
 public:
  BufferBar() = default;
  BufferBar(const BufferBar&) = delete;
  BufferBar& operator=(const BufferBar&) = delete;
  virtual ~BufferBar() = default;
  // Shows the text literally as the caption of button index 0..4; "&" marks no access key.
  virtual void SetCaption(int index, const Text& caption) = 0;
  // Puts the marker under button index 0..4.
  virtual void MoveMarker(int index) = 0;
};

}  // namespace skeda
