#include "conversion/input_lines.h"

#include <algorithm>

#include "base/text_find.h"

namespace skeda {

InputLines::InputLines(TextView input, TextView separators) : InputLines(separators) {
  Begin(input, false);
}

InputLines::InputLines(InputSource& source, TextView separators) : InputLines(separators) {
  source_ = &source;
}

InputLines::InputLines(TextView separators) {
  for (char16_t c : separators) {
    const bool known = std::any_of(separators_.begin(), separators_.end(),
                                   [c](const Separator& s) { return s.character == c; });
    if (!known) separators_.push_back({c, TextView::npos});
  }
}

void InputLines::Begin(TextView input, bool continues) {
  input_ = input;
  continues_ = continues;
  position_ = 0;
  next_crlf_ = FindCrLf(0);
  for (Separator& s : separators_) s.next = FindUnit(input_, s.character);
}

std::size_t InputLines::FindCrLf(std::size_t from) const {
  for (;;) {
    const std::size_t cr = FindUnit(input_, u'\r', from);
    if (cr == TextView::npos) return TextView::npos;
    // A block that the text continues ends with the CR of a CR LF.
    if (cr + 1 == input_.size()) return continues_ ? cr : TextView::npos;
    if (input_[cr + 1] == u'\n') return cr;
    from = cr + 1;
  }
}

bool InputLines::Next(TextView* line) {
  // No line runs from one block into the next: each block but the last ends at a CR LF.
  while (position_ >= input_.size()) {
    TextView block;
    bool continues = false;
    if (!source_ || !source_->NextBlock(&block, &continues)) return false;
    Begin(block, continues);
  }
  // Each position is searched for once: a remembered position stays valid until the cut
  // passes it, and a separator that does not occur is not searched for again.
  if (next_crlf_ != TextView::npos && next_crlf_ < position_) next_crlf_ = FindCrLf(position_);
  std::size_t cut = next_crlf_;
  for (Separator& s : separators_) {
    if (s.next != TextView::npos && s.next < position_)
      s.next = FindUnit(input_, s.character, position_);
    cut = std::min(cut, s.next);
  }
  const std::size_t end = cut == TextView::npos ? input_.size() : cut;
  *line = TrimSpaces(input_.substr(position_, end - position_));
  position_ = cut == TextView::npos ? input_.size() : cut + 1;
  return true;
}

}  // namespace skeda
