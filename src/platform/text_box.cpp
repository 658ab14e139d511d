/*
 * Keeps start_ + length_ within text_ through every edit, so ReplaceSelection can use both
 * unchecked.
 */
#include "platform/text_box.h"

#include <algorithm>

namespace skeda {

void InMemoryTextBox::SetText(Text text) {
  text_ = std::move(text);
  start_ = length_ = 0;
}

void InMemoryTextBox::AppendText(TextView more) {
  text_.append(more);
  start_ = length_ = 0;
}

void InMemoryTextBox::SetSelection(std::size_t start, std::size_t length) {
  // Cut first, so that the subtraction below cannot wrap: (3, 9) on 5 units gives 3 and 2.
  start_ = std::min(start, text_.size());
  length_ = std::min(length, text_.size() - start_);
}

void InMemoryTextBox::ReplaceSelection(TextView text) {
  text_.replace(start_, length_, text);
  start_ += text.size();
  length_ = 0;
}

}  // namespace skeda
