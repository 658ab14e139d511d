// The five buffers behind the output box: one is shown and edited, four are stored.
#pragma once

#include <array>
#include <cstdint>

#include "base/text.h"
#include "platform/text_box.h"
#include "workspace/buffer_bar.h"

namespace skeda {

inline constexpr std::int16_t kBufferCount = 5;

class OutputBuffers {
 public:
  OutputBuffers(TextBox& output_box, BufferBar& bar);
  OutputBuffers(const OutputBuffers&) = delete;
  OutputBuffers& operator=(const OutputBuffers&) = delete;

  // The buffer the output box shows, 0..4.
  std::int16_t CurrentBuffer() const { return current_; }
  // Stores the box's text, makes buffer index current, loads its text with the caret at the
  // start and moves the marker; an index outside 0..4, or a switch while switching is not
  // allowed, does nothing.
  void SwitchBuffer(std::int16_t index);
  // Switches to the next (+1) or previous (-1) buffer, wrapping around.
  void StepBuffer(std::int16_t delta);
  // A click on buffer button index: switches, then gives the output box the focus.
  void ClickBufferButton(std::int16_t index);
  // Sets the current buffer's caption from the head of the output box's text.
  void RefreshCaption();
  // Allows or refuses switching; the window refuses it while a run or a send is in progress.
  void AllowSwitching(bool allowed) { switching_allowed_ = allowed; }

 private:
  TextBox& output_box_;
  BufferBar& bar_;
  std::array<Text, kBufferCount> stores_;
  std::int16_t current_ = 0;
  bool switching_allowed_ = true;
};

}  // namespace skeda
