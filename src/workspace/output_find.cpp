#include "workspace/output_find.h"

#include <algorithm>

#include "base/text_find.h"

namespace skeda {

OutputFind::OutputFind(TextBox& output_box, InputBox& input_box)
    : output_box_(output_box), input_box_(input_box) {}

void OutputFind::PromptAndFind() {
  output_box_.SetFocus();
  if (output_box_.SelLength() != 0) {
    const TextView text = output_box_.GetText();
    const std::size_t start = std::min(output_box_.SelStart(), text.size());
    search_text_ = Text(text.substr(start, output_box_.SelLength()));
  }
  search_text_ = input_box_.Ask(u"Search for", u"Skeda", search_text_);
  FindNext();
}

void OutputFind::FindNext() {
  const TextView text = output_box_.GetText();
  std::size_t from = output_box_.SelStart();
  if (output_box_.SelLength() == search_text_.size()) ++from;
  // A start past the last character finds nothing, an empty search text as well.
  if (from >= text.size()) return;
  const std::size_t found = FindIgnoringCase(text, search_text_, from);
  if (found != TextView::npos) output_box_.SetSelection(found, search_text_.size());
}

void OutputFind::FindPrevious() {
  const TextView text = output_box_.GetText();
  if (text.empty()) return;
  const std::size_t end = std::max<std::size_t>(output_box_.SelStart(), 1);
  // An empty search text is found at the last character of the window.
  const std::size_t found =
      search_text_.empty() ? end - 1 : FindLastIgnoringCase(text, search_text_, end);
  if (found != TextView::npos) output_box_.SetSelection(found, search_text_.size());
}

}  // namespace skeda
