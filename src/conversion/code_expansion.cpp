#include "conversion/code_expansion.h"

#include <algorithm>
#include <cstring>

#include "base/text_find.h"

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

void CodeExpander::Compile(TextView template_text) {
  template_.assign(template_text);
  template_codes_.clear();
  for (std::size_t dollar = FindUnit(template_, u'$'); dollar != TextView::npos;) {
    // The character after the "$" is the code, as TakeCodeCharacter reads it.
    std::size_t resume = dollar + 1;
    char32_t letter = 0;
    if (resume < template_.size()) {
      char32_t code = template_[resume];
      std::size_t length = 1;
      if (IsHighSurrogate(template_[resume]) && resume + 1 < template_.size() &&
          IsLowSurrogate(template_[resume + 1])) {
        code = 0x10000 + ((code - 0xD800) << 10) + (template_[resume + 1] - 0xDC00);
        length = 2;
      }
      letter = CodeLetter(code);
      resume += length;
    }
    template_codes_.push_back({dollar, resume, letter});
    dollar = FindUnit(template_, u'$', resume);
  }
}

bool CodeExpander::Replace(char32_t letter, const CodeValues& values, TextView* inserted) {
  if (letter >= U'1' && letter <= U'9') {
    *inserted = values.fields.Field(static_cast<int>(letter - U'0'));
    return true;
  }
  if (letter >= U'A' && letter <= U'G') {
    *inserted = TrimSpaces(values.constants[letter - U'A']);
    return true;
  }
  if (letter == U'T') {
    out_.append(TabStopWidth(out_.size()), u' ');
  } else if (letter == U'S') {
    out_.push_back(u'\t');
  } else if (letter == U'I') {
    out_.append(IteratorText(values.iterator));
  } else {
    out_.push_back(u' ');
  }
  return false;
}

const Text& CodeExpander::Expand(TextView template_text, const CodeValues& values) {
  out_.clear();
  const std::size_t length_limit = std::max(bound_.length, template_text.size());
  // The template is the same from line to line: its codes are looked up once. Compared as
  // bytes: the comparison of char16_t strings goes unit by unit.
  if (template_text.size() != template_.size() ||
      std::memcmp(template_text.data(), template_.data(), template_.size() * sizeof(char16_t)) != 0)
    Compile(template_text);

  // The codes of the template itself go in order, as long as no inserted text holds a "$".
  std::size_t position = 0;
  std::size_t replacements = 0;
  for (const TemplateCode& code : template_codes_) {
    out_.append(template_text.substr(position, code.dollar - position));
    position = code.resume;
    TextView inserted;
    if (Replace(code.letter, values, &inserted)) {
      if (FindUnit(inserted, u'$') != TextView::npos) {
        ExpandRest(template_text.substr(position), inserted, replacements, length_limit, values);
        return out_;
      }
      out_.append(inserted);
    }
    if (++replacements >= bound_.replacements ||
        out_.size() + (template_text.size() - position) > length_limit)
      break;
  }
  out_.append(template_text.substr(position));
  return out_;
}

void CodeExpander::ExpandRest(TextView rest, TextView inserted, std::size_t replacements,
                              std::size_t length_limit, const CodeValues& values) {
  pending_.clear();
  pending_length_ = 0;
  Push(rest);
  Push(inserted);
  // The text is out_ followed by the pending pieces. Everything in out_ is final, so reading
  // resumes where a code was replaced, and inserted text is read before what follows it.
  bool replaced = true;
  for (;;) {
    if (replaced &&
        (++replacements >= bound_.replacements || out_.size() + pending_length_ > length_limit)) {
      for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) out_.append(*it);
      return;
    }
    if (pending_.empty()) return;
    TextView& piece = pending_.back();
    const std::size_t dollar = FindUnit(piece, u'$');
    if (dollar == TextView::npos) {
      out_.append(piece);
      pending_length_ -= piece.size();
      pending_.pop_back();
      replaced = false;
      continue;
    }
    out_.append(piece.substr(0, dollar));
    piece.remove_prefix(dollar + 1);
    pending_length_ -= dollar + 1;
    if (piece.empty()) pending_.pop_back();

    char32_t code = 0;
    const char32_t letter = TakeCodeCharacter(&code) ? CodeLetter(code) : 0;
    if (Replace(letter, values, &inserted)) Push(inserted);
    replaced = true;
  }
}

}  // namespace skeda
