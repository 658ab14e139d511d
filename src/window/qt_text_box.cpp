#include "window/qt_text_box.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "window/display_text.h"
#include "window/qt_strings.h"

namespace skeda {

QtTextBox::QtTextBox(QPlainTextEdit* widget)
    : widget_(widget),
      display_length_(static_cast<std::size_t>(widget->document()->characterCount() - 1)) {
  QObject::connect(widget_->document(), &QTextDocument::contentsChange, widget_,
                   [this](int position, int removed, int added) {
                     if (!pushing_) TakeUserEdit(position, removed, added);
                   });
  QObject::connect(widget_, &QPlainTextEdit::cursorPositionChanged, widget_, [this] {
    if (!pushing_) TakeUserSelection();
  });
  QObject::connect(widget_, &QPlainTextEdit::selectionChanged, widget_, [this] {
    if (!pushing_) TakeUserSelection();
  });
}

void QtTextBox::SetText(Text text) {
  text_ = std::move(text);
  start_ = length_ = 0;
  text_stale_ = true;
  TextChanged();
}

void QtTextBox::AppendText(TextView more) {
  text_.append(more);
  start_ = length_ = 0;
  text_stale_ = true;
  TextChanged();
}

void QtTextBox::SetSelection(std::size_t start, std::size_t length) {
  start_ = std::min(start, text_.size());
  length_ = std::min(length, text_.size() - start_);
  selection_stale_ = true;
}

void QtTextBox::ReplaceSelection(TextView text) {
  text_.replace(start_, length_, text);
  start_ += text.size();
  length_ = 0;
  text_stale_ = true;
  TextChanged();
}

void QtTextBox::SetFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
}

void QtTextBox::Refresh() {
  if (!text_stale_ && !selection_stale_) return;
  pushing_ = true;
  if (text_stale_) {
    widget_->setPlainText(ToQString(ToDisplayText(text_)));
    display_length_ = static_cast<std::size_t>(widget_->document()->characterCount() - 1);
  }
  QTextCursor cursor = widget_->textCursor();
  cursor.setPosition(static_cast<int>(DisplayPosition(text_, start_)));
  cursor.setPosition(static_cast<int>(DisplayPosition(text_, start_ + length_)),
                     QTextCursor::KeepAnchor);
  widget_->setTextCursor(cursor);
  pushing_ = false;
  text_stale_ = selection_stale_ = false;
}

std::size_t QtTextBox::TextOffsetOf(std::size_t position) const {
  // The widget is current here: each of its block separators stands for one CR LF, every
  // other character for itself, so the offset is the position plus the separators before it.
  position = std::min(position, display_length_);
  const auto separators = static_cast<std::size_t>(
      widget_->document()->findBlock(static_cast<int>(position)).blockNumber());
  return std::min(position + separators, text_.size());
}

void QtTextBox::TakeUserEdit(int position, int removed, int added) {
  // The document may report a change that reaches into its closing block separator. The part
  // in front of the change is the same in the old text and the new, so its offset comes from
  // the new document; the removed part is measured in the old text, unit by unit. Nothing here
  // looks at the whole text.
  const QTextDocument* document = widget_->document();
  const std::size_t old_length = display_length_;
  const std::size_t from = std::min<std::size_t>(position, old_length);
  const std::size_t removed_to = std::min<std::size_t>(from + removed, old_length);
  const int new_length = document->characterCount() - 1;
  const int added_to = std::min(position + added, new_length);
  QTextCursor range(widget_->document());
  range.setPosition(static_cast<int>(from));
  range.setPosition(std::max(added_to, static_cast<int>(from)), QTextCursor::KeepAnchor);
  const std::size_t text_from = TextOffsetOf(from);
  std::size_t text_to = text_from;
  for (std::size_t shown = from; shown < removed_to && text_to < text_.size(); ++shown) {
    const bool pair =
        text_[text_to] == u'\r' && text_to + 1 < text_.size() && text_[text_to + 1] == u'\n';
    text_to += pair ? 2 : 1;
  }
  text_.replace(text_from, text_to - text_from, FromDisplayText(ViewOf(range.selectedText())));
  display_length_ = static_cast<std::size_t>(new_length);
  TakeUserSelection();
  TextChanged();
}

void QtTextBox::TakeUserSelection() {
  const QTextCursor cursor = widget_->textCursor();
  const std::size_t from = TextOffsetOf(static_cast<std::size_t>(cursor.selectionStart()));
  const std::size_t to = TextOffsetOf(static_cast<std::size_t>(cursor.selectionEnd()));
  start_ = from;
  length_ = to - from;
}

void QtTextBox::TextChanged() {
  if (changed_) changed_();
}

}  // namespace skeda
