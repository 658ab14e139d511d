#include "platform/text_find.h"

#include <unicode/uniset.h>

#include <algorithm>

namespace skeda {
namespace {

constexpr std::size_t kNone = TextView::npos;

// Units tested together without an early exit, so that the compiler compares them at once.
constexpr std::size_t kBlock = 32;

// Up to four units that a unit may equal: no unit has more than four case variants that fold
// to the same unit. Unused slots repeat the first.
struct UnitSet {
  char16_t units[4];

  bool Has(char16_t c) const {
    return c == units[0] || c == units[1] || c == units[2] || c == units[3];
  }
  bool AnyIn(const char16_t* p) const {
    unsigned any = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      any |= static_cast<unsigned>(p[k] == units[0]) | static_cast<unsigned>(p[k] == units[1]) |
             static_cast<unsigned>(p[k] == units[2]) | static_cast<unsigned>(p[k] == units[3]);
    }
    return any != 0;
  }
};

std::size_t FindAny(TextView text, const UnitSet& set, std::size_t from) {
  const char16_t* p = text.data();
  std::size_t i = from;
  while (i + kBlock <= text.size() && !set.AnyIn(p + i)) i += kBlock;
  for (; i < text.size(); ++i) {
    if (set.Has(p[i])) return i;
  }
  return kNone;
}

// Offset of the last unit before end that is in the set.
std::size_t FindLastAny(TextView text, const UnitSet& set, std::size_t end) {
  const char16_t* p = text.data();
  std::size_t i = end;
  while (i >= kBlock && !set.AnyIn(p + i - kBlock)) i -= kBlock;
  while (i > 0) {
    if (set.Has(p[--i])) return i;
  }
  return kNone;
}

bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

char16_t FoldUnit(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  return SimpleCaseFold(TextView(&c, 1))[0];
}

// Every unit (not a surrogate) whose simple case folding is the folded unit f. The case
// closure is a superset of that class; it is narrowed to the units that fold to f.
UnitSet FoldClass(char16_t f) {
  UnitSet set{{f, f, f, f}};
  icu::UnicodeSet closure(f, f);
  closure.closeOver(USET_CASE_INSENSITIVE);
  int count = 1;
  for (int32_t r = 0; r < closure.getRangeCount() && count < 4; ++r) {
    for (UChar32 c = closure.getRangeStart(r); c <= closure.getRangeEnd(r) && c < 0x10000; ++c) {
      const auto unit = static_cast<char16_t>(c);
      if (unit == f || IsSurrogate(unit) || FoldUnit(unit) != f) continue;
      set.units[count++] = unit;
      if (count == 4) break;
    }
  }
  return set;
}

// True when the fold of the text at i equals folded. The window folded reaches one unit past
// both ends, so that a surrogate pair across an end folds as it does in the whole text.
bool MatchesAtSlowly(TextView text, std::size_t i, TextView folded) {
  const std::size_t lo = (i > 0 && IsHighSurrogate(text[i - 1])) ? i - 1 : i;
  const std::size_t hi = std::min(text.size(), i + folded.size() + 1);
  const Text window = SimpleCaseFold(text.substr(lo, hi - lo));
  return TextView(window).substr(i - lo, folded.size()) == folded;
}

// As MatchesAtSlowly, for a first unit that is known to match and is no surrogate.
bool MatchesAt(TextView text, std::size_t i, TextView folded) {
  for (std::size_t k = 1; k < folded.size(); ++k) {
    const char16_t c = text[i + k];
    if (IsSurrogate(c)) return MatchesAtSlowly(text, i, folded);
    if (FoldUnit(c) != folded[k]) return false;
  }
  return true;
}

}  // namespace

std::size_t FindUnit(TextView text, char16_t c, std::size_t from) {
  return FindAny(text, UnitSet{{c, c, c, c}}, from);
}

std::size_t FindIgnoringCase(TextView text, TextView needle, std::size_t from) {
  if (from > text.size()) return kNone;
  if (needle.empty()) return from;
  const Text folded = SimpleCaseFold(needle);
  if (folded.size() > text.size() - from) return kNone;
  // Occurrences begin within head.
  const TextView head = text.substr(0, text.size() - folded.size() + 1);
  if (IsSurrogate(folded[0])) {
    for (std::size_t i = from; i < head.size(); ++i) {
      if (IsSurrogate(text[i]) && MatchesAtSlowly(text, i, folded)) return i;
    }
    return kNone;
  }
  const UnitSet first = FoldClass(folded[0]);
  for (std::size_t i = FindAny(head, first, from); i != kNone; i = FindAny(head, first, i + 1)) {
    if (MatchesAt(text, i, folded)) return i;
  }
  return kNone;
}

std::size_t FindLastIgnoringCase(TextView text, TextView needle, std::size_t end) {
  end = std::min(end, text.size());
  if (needle.empty()) return end;
  const Text folded = SimpleCaseFold(needle);
  if (folded.size() > end) return kNone;
  // Occurrences begin before limit.
  const std::size_t limit = end - folded.size() + 1;
  if (IsSurrogate(folded[0])) {
    for (std::size_t i = limit; i-- > 0;) {
      if (IsSurrogate(text[i]) && MatchesAtSlowly(text, i, folded)) return i;
    }
    return kNone;
  }
  const UnitSet first = FoldClass(folded[0]);
  for (std::size_t i = FindLastAny(text, first, limit); i != kNone;
       i = FindLastAny(text, first, i)) {
    if (MatchesAt(text, i, folded)) return i;
  }
  return kNone;
}

}  // namespace skeda
