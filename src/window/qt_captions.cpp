/*
 * Hands captions to Qt buttons through LiteralCaption; set_ must be callable and runs after the
 * text changes.
 */
#include "window/qt_captions.h"

#include <QPushButton>

#include "window/qt_strings.h"

namespace skeda {

void QtButtonCaption::Set(const Text& caption) {
  button_->setText(LiteralCaption(caption));
  set_();
}

void QtBufferBar::SetCaption(int index, const Text& caption) {
  buttons_[static_cast<std::size_t>(index)]->setText(LiteralCaption(caption));
}

}  // namespace skeda
