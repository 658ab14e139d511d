#include "conversion/code_expansion.h"

#include <algorithm>

#include "platform/text_find.h"

namespace skeda {
namespace {

constexpr std::size_t kTabStop = 8;

// The code character in upper case by the system's case rules (ASCII without a detour).
char32_t CodeLetter(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 32 : c;
  if (c >= 0x10000) return c;
  const char16_t unit = static_cast<char16_t>(c);
  const Text upper = ToUpper(TextView(&unit, 1));
  return upper.size() == 1 ? upper[0] : c;
}

}  // namespace

std::size_t TabStopWidth(std::size_t column) {
  return kTabStop - column % kTabStop;
}

Text ReplaceCode(TextView text, std::size_t p, TextView value) {
  Text out(text.substr(0, p - 1));
  out.append(value);
  if (p + 1 < text.size()) out.append(text.substr(p + 1));
  return out;
}

Text PadToTabStop(TextView text, std::size_t p) {
  return ReplaceCode(text, p, Text(TabStopWidth(p - 1), u' '));
}

void CodeExpander::Push(TextView text) {
  if (text.empty()) return;
  pending_.push_back(text);
  pending_length_ += text.size();
}

bool CodeExpander::TakeCodeCharacter(char32_t* code) {
  if (pending_.empty()) return false;
  TextView& next = pending_.back();
  std::size_t length = 1;
  // A "$" in front of a surrogate pair takes the whole character, never half of it.
  if (IsHighSurrogate(next[0]) && next.size() > 1 && IsLowSurrogate(next[1])) length = 2;
  *code = length == 2 ? 0x10000 + ((char32_t{next[0]} - 0xD800) << 10) + (next[1] - 0xDC00)
                      : char32_t{next[0]};
  next.remove_prefix(length);
  pending_length_ -= length;
  if (next.empty()) pending_.pop_back();
  return true;
}

TextView CodeExpander::IteratorText(std::int64_t value) {
  // The iterator mostly counts up by one from one line to the next: the digits of the last
  // value are counted up in place.
  if (!iterator_digits_.empty() && value > 0 && value - 1 == iterator_value_) {
    std::size_t i = iterator_digits_.size();
    while (i > 0 && iterator_digits_[i - 1] == u'9') iterator_digits_[--i] = u'0';
    if (i == 0) {
      iterator_digits_.insert(iterator_digits_.begin(), u'1');
    } else {
      ++iterator_digits_[i - 1];
    }
  } else {
    iterator_digits_.clear();
    AppendDecimal(value, iterator_digits_);
  }
  iterator_value_ = value;
  return iterator_digits_;
}

const Text& CodeExpander::Expand(TextView template_text, const CodeValues& values) {
  out_.clear();
  pending_.clear();
  pending_length_ = 0;
  Push(template_text);
  const std::size_t length_limit = std::max(bound_.length, template_text.size());
  std::size_t replacements = 0;

  // The template is the same from line to line: where its "$" stand is looked up once.
  if (template_text != template_) {
    template_.assign(template_text);
    template_dollars_.clear();
    for (std::size_t d = FindUnit(template_, u'$'); d != TextView::npos;
         d = FindUnit(template_, u'$', d + 1))
      template_dollars_.push_back(d);
  }
  std::size_t next_template_dollar = 0;
  // The template is pushed first, so it is the bottom piece until the pieces run out.
  bool template_left = !template_text.empty();

  // The text is out_ followed by the pending pieces. Everything in out_ is final, so reading
  // resumes where a code was replaced, and inserted text is read before what follows it.
  while (!pending_.empty()) {
    TextView& piece = pending_.back();
    std::size_t dollar;
    if (template_left && pending_.size() == 1) {
      // The rest of the template itself, which sits at the bottom of the pieces.
      const auto offset = static_cast<std::size_t>(piece.data() - template_text.data());
      while (next_template_dollar < template_dollars_.size() &&
             template_dollars_[next_template_dollar] < offset)
        ++next_template_dollar;
      dollar = next_template_dollar < template_dollars_.size()
                   ? template_dollars_[next_template_dollar] - offset
                   : TextView::npos;
    } else {
      dollar = FindUnit(piece, u'$');
    }
    if (dollar == TextView::npos) {
      out_.append(piece);
      pending_length_ -= piece.size();
      pending_.pop_back();
      continue;
    }
    out_.append(piece.substr(0, dollar));
    piece.remove_prefix(dollar + 1);
    pending_length_ -= dollar + 1;
    if (piece.empty()) pending_.pop_back();

    char32_t code = 0;
    const char32_t letter = TakeCodeCharacter(&code) ? CodeLetter(code) : 0;
    if (pending_.empty()) template_left = false;
    if (letter >= U'1' && letter <= U'9') {
      Push(values.fields.Field(static_cast<int>(letter - U'0')));
    } else if (letter >= U'A' && letter <= U'G') {
      Push(TrimSpaces(values.constants[letter - U'A']));
    } else if (letter == U'T') {
      out_.append(TabStopWidth(out_.size()), u' ');
    } else if (letter == U'S') {
      out_.push_back(u'\t');
    } else if (letter == U'I') {
      out_.append(IteratorText(values.iterator));
    } else {
      out_.push_back(u' ');
    }

    if (++replacements >= bound_.replacements || out_.size() + pending_length_ > length_limit) {
      for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) out_.append(*it);
      break;
    }
  }
  return out_;
}

}  // namespace skeda
