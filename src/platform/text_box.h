// A text box as the core sees it: a text with CR LF line breaks, a caret and a selection.
#pragma once

#include <cstddef>

#include "base/text.h"

namespace skeda {

// The most characters the output box takes from a conversion run or a line shift.
inline constexpr std::size_t kOutputSizeLimit = 63000;

class TextBox {
 public:
  TextBox() = default;
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;
  virtual ~TextBox() = default;
  // The whole text, lines separated by CR LF.
  virtual const Text& GetText() const = 0;
  // Replaces the whole text; the caret goes to the start with nothing selected.
  virtual void SetText(Text text) = 0;
  // Replaces the text by itself followed by more; the caret goes to the start.
  virtual void AppendText(TextView more) = 0;
  // 0-based offset of the caret or of the first selected character.
  virtual std::size_t SelStart() const = 0;
  // Number of selected characters.
  virtual std::size_t SelLength() const = 0;
  // Selects length characters from start; both are cut to the text.
  virtual void SetSelection(std::size_t start, std::size_t length) = 0;
  // Replaces the selection by a text; the caret ends behind it.
  virtual void ReplaceSelection(TextView text) = 0;
  // Gives the box the keyboard focus.
  virtual void SetFocus() = 0;
};

// A text box held in memory, for the core without a window and for tests.
class InMemoryTextBox final : public TextBox {
 public:
  const Text& GetText() const override { return text_; }
  void SetText(Text text) override;
  void AppendText(TextView more) override;
  std::size_t SelStart() const override { return start_; }
  std::size_t SelLength() const override { return length_; }
  void SetSelection(std::size_t start, std::size_t length) override;
  void ReplaceSelection(TextView text) override;
  void SetFocus() override { ++focus_count_; }
  // How often the box was given the focus.
  int focus_count() const { return focus_count_; }

 private:
  Text text_;
  std::size_t start_ = 0;
  std::size_t length_ = 0;
  int focus_count_ = 0;
};

}  // namespace skeda
