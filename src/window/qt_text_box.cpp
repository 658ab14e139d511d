#include "window/qt_text_box.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "window/display_text.h"
#include "window/qt_strings.h"

namespace skeda {

QtTextBox::QtTextBox(QPlainTextEdit* widget) : widget_(widget) {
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
  if (text_stale_) widget_->setPlainText(ToQString(ToDisplayText(text_)));
  QTextCursor cursor = widget_->textCursor();
  cursor.setPosition(static_cast<int>(DisplayPosition(text_, start_)));
  cursor.setPosition(static_cast<int>(DisplayPosition(text_, start_ + length_)),
                     QTextCursor::KeepAnchor);
  widget_->setTextCursor(cursor);
  pushing_ = false;
  text_stale_ = selection_stale_ = false;
}

void QtTextBox::TakeUserEdit(int position, int removed, int added) {
  // The document may report a change that reaches into its closing block separator.
  const QTextDocument* document = widget_->document();
  const std::size_t old_length = DisplayPosition(text_, text_.size());
  const std::size_t from = std::min<std::size_t>(position, old_length);
  const std::size_t removed_to = std::min<std::size_t>(from + removed, old_length);
  const int new_length = document->characterCount() - 1;
  const int added_to = std::min(position + added, new_length);
  QTextCursor range(widget_->document());
  range.setPosition(static_cast<int>(from));
  range.setPosition(std::max(added_to, static_cast<int>(from)), QTextCursor::KeepAnchor);
  const std::size_t text_from = TextOffset(text_, from);
  const std::size_t text_to = TextOffset(text_, removed_to);
  text_.replace(text_from, text_to - text_from, FromDisplayText(ViewOf(range.selectedText())));
  TakeUserSelection();
  TextChanged();
}

void QtTextBox::TakeUserSelection() {
  const QTextCursor cursor = widget_->textCursor();
  const std::size_t from = TextOffset(text_, static_cast<std::size_t>(cursor.selectionStart()));
  const std::size_t to = TextOffset(text_, static_cast<std::size_t>(cursor.selectionEnd()));
  start_ = from;
  length_ = to - from;
}

void QtTextBox::TextChanged() {
  if (changed_) changed_();
}

}  // namespace skeda
