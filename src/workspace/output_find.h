// Find in the output box: ask for a search text, then select its next or previous occurrence.
#pragma once

#include "base/text.h"
#include "platform/dialogs.h"
#include "platform/text_box.h"

namespace skeda {

class OutputFind {
 public:
  OutputFind(TextBox& output_box, InputBox& input_box);
  OutputFind(const OutputFind&) = delete;
  OutputFind& operator=(const OutputFind&) = delete;

  // The text the searches look for; empty until the first prompt.
  const Text& SearchText() const { return search_text_; }
  // Focus to the output box, asks "Search for" (offering the selection, else the last search
  // text), keeps the answer, even an empty one, as the search text and searches forward.
  void PromptAndFind();
  // Selects the first occurrence from the selection's start on, from one character further
  // when the selection is as long as the search text; nothing changes when there is none.
  void FindNext();
  // Selects the last occurrence that ends at the caret or before it (within the first
  // character when the caret is at the start); nothing changes when there is none.
  void FindPrevious();

 private:
  TextBox& output_box_;
  InputBox& input_box_;
  Text search_text_;
};

}  // namespace skeda
