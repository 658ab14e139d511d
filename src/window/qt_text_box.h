// The text box of the core over a QPlainTextEdit: the CR LF text, caret and selection live
// here and reach the widget only when it is brought up to date.
#pragma once

#include <functional>

#include "platform/text_box.h"

class QPlainTextEdit;

namespace skeda {

class QtTextBox final : public TextBox {
 public:
  explicit QtTextBox(QPlainTextEdit* widget);

  const Text& GetText() const override { return text_; }
  void SetText(Text text) override;
  void AppendText(TextView more) override;
  std::size_t SelStart() const override { return start_; }
  std::size_t SelLength() const override { return length_; }
  void SetSelection(std::size_t start, std::size_t length) override;
  void ReplaceSelection(TextView text) override;
  void SetFocus() override;

  // Shows what changed since the last refresh; does nothing when the widget is current.
  void Refresh();
  // Called after every change of the text, by the user or by the system.
  void OnTextChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  QPlainTextEdit* widget() const { return widget_; }

 private:
  // The offset in the text of a position in the widget, which must be current.
  std::size_t TextOffsetOf(std::size_t position) const;
  void TakeUserEdit(int position, int removed, int added);
  void TakeUserSelection();
  void TextChanged();

  QPlainTextEdit* widget_;
  Text text_;
  std::size_t start_ = 0;
  std::size_t length_ = 0;
  // The number of characters the widget shows, kept with every change of it.
  std::size_t display_length_ = 0;
  bool text_stale_ = false;
  bool selection_stale_ = false;
  bool pushing_ = false;
  std::function<void()> changed_;
};

}  // namespace skeda
