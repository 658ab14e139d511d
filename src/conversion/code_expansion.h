// The codes of a template: "$" and one character, replaced by fields, constants, the iterator,
// tab stops and TABs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text.h"
#include "conversion/line_fields.h"

namespace skeda {

// Runaway self-reference (field 1 holding "$1", two constants holding each other's code) is
// stopped by a bound on the expansion of one template: after 1,048,576 code replacements, or
// once the text has grown past 16,777,216 characters, the text is emitted as it stands. No
// template a person writes comes near either figure.
inline constexpr std::size_t kMaxCodeReplacements = std::size_t{1} << 20;
inline constexpr std::size_t kMaxExpandedLength = std::size_t{1} << 24;

// The bound of one expansion; a fuzzer lowers it to keep each input fast.
struct ExpansionBound {
  std::size_t replacements = kMaxCodeReplacements;
  std::size_t length = kMaxExpandedLength;
};

// The number of spaces that move a text of `column` characters to the next tab stop (every 8).
std::size_t TabStopWidth(std::size_t column);

// The text with the "$" at 1-based position p and the character after it replaced by value.
Text ReplaceCode(TextView text, std::size_t p, TextView value);
// The text with the "$" at 1-based position p and the character after it replaced by spaces up
// to the next tab stop, counted from the start of the text.
Text PadToTabStop(TextView text, std::size_t p);

// What the codes stand for in one expansion.
struct CodeValues {
  const LineFields& fields;
  const std::array<Text, 7>& constants;
  std::int64_t iterator;
};

// Expands templates, keeping its buffers from one template to the next.
class CodeExpander {
 public:
  explicit CodeExpander(ExpansionBound bound = {}) : bound_(bound) {}

  // The template with every code replaced; text inserted for a field or a constant is read
  // for codes in its turn. Valid until the next call.
  const Text& Expand(TextView template_text, const CodeValues& values);

 private:
  // A code of the template: its "$", where the template goes on behind it, and its letter in
  // upper case (0 for a "$" at the end).
  struct TemplateCode {
    std::size_t dollar;
    std::size_t resume;
    char32_t letter;
  };
  // Looks up the codes of a template.
  void Compile(TextView template_text);
  // Appends what a code stands for, or gives the text it inserts, which is then read for codes
  // in its turn: true for that.
  bool Replace(char32_t letter, const CodeValues& values, TextView* inserted);
  // Goes on with the rest of the template after a code whose inserted text holds a "$": the
  // text is read piece by piece from there. The replacement of that code is not counted yet.
  void ExpandRest(TextView rest, TextView inserted, std::size_t replacements,
                  std::size_t length_limit, const CodeValues& values);
  // Takes the character after a "$" out of the text; false when the text ends there.
  bool TakeCodeCharacter(char32_t* code);
  void Push(TextView text);
  // The decimal digits of the iterator.
  TextView IteratorText(std::int64_t value);

  const ExpansionBound bound_;
  Text out_;
  // Text still to be read, the next piece last; every piece is non-empty.
  std::vector<TextView> pending_;
  std::size_t pending_length_ = 0;
  // The template last expanded and its codes.
  Text template_;
  std::vector<TemplateCode> template_codes_;
  // The digits of the iterator value last asked for.
  Text iterator_digits_;
  std::int64_t iterator_value_ = 0;
};

}  // namespace skeda
