#include "workspace/output_buffers.h"

#include "workspace/buffer_caption.h"

namespace skeda {

OutputBuffers::OutputBuffers(TextBox& output_box, BufferBar& bar)
    : output_box_(output_box), bar_(bar) {}

void OutputBuffers::SwitchBuffer(std::int16_t index) {
  // A run writes into, and a send empties, whatever buffer is current: a switch in between
  // would mix the results into another buffer or type and erase that buffer's text.
  if (!switching_allowed_ || index < 0 || index >= kBufferCount) return;
  stores_[static_cast<std::size_t>(current_)] = output_box_.GetText();
  current_ = index;
  output_box_.SetText(stores_[static_cast<std::size_t>(index)]);
  bar_.MoveMarker(index);
}

void OutputBuffers::StepBuffer(std::int16_t delta) {
  int next = current_ + delta;
  if (next < 0) next = kBufferCount - 1;
  if (next >= kBufferCount) next = 0;
  SwitchBuffer(static_cast<std::int16_t>(next));
}

void OutputBuffers::ClickBufferButton(std::int16_t index) {
  SwitchBuffer(index);
  output_box_.SetFocus();
}

void OutputBuffers::RefreshCaption() {
  bar_.SetCaption(current_, BufferCaption(output_box_.GetText()));
}

}  // namespace skeda
