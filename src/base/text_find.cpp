#include "base/text_find.h"

#include <unicode/uniset.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace skeda {
namespace {

constexpr std::size_t kNone = TextView::npos;

// Positions tested together without an early exit, so that the compiler tests them at once.
constexpr std::size_t kBlock = 32;

char16_t FoldUnit(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  return SimpleCaseFold(TextView(&c, 1))[0];
}

// The units (no surrogates) that fold to one unit: never more than four.
struct CaseVariants {
  std::array<char16_t, 4> units;
  std::size_t count;
};

// The case closure is a superset of the units that fold to f; it is narrowed to them.
CaseVariants FoldClass(char16_t f) {
  CaseVariants variants{{f, f, f, f}, 1};
  icu::UnicodeSet closure(f, f);
  closure.closeOver(USET_CASE_INSENSITIVE);
  for (int32_t r = 0; r < closure.getRangeCount(); ++r) {
    for (UChar32 c = closure.getRangeStart(r); c <= closure.getRangeEnd(r) && c < 0x10000; ++c) {
      const auto unit = static_cast<char16_t>(c);
      if (unit == f || IsSurrogate(unit) || FoldUnit(unit) != f) continue;
      if (variants.count == variants.units.size()) return variants;
      variants.units[variants.count++] = unit;
    }
  }
  return variants;
}

// Units that a unit may equal; a narrower set costs fewer comparisons per position.
template <std::size_t Width>
struct UnitSet {
  std::array<char16_t, Width> units;

  explicit UnitSet(const CaseVariants& variants) {
    for (std::size_t k = 0; k < Width; ++k)
      units[k] = variants.units[std::min(k, variants.count - 1)];
  }
  unsigned Holds(char16_t c) const {
    unsigned held = 0;
    for (char16_t unit : units) held |= static_cast<unsigned>(c == unit);
    return held;
  }
};

// What an occurrence at a position needs: its first unit in one set and the unit at offset in
// another. Testing two units lets few positions through to the full comparison.
template <std::size_t Width>
struct Filter {
  UnitSet<Width> first;
  UnitSet<Width> other;
  std::size_t offset;

  bool At(const char16_t* p) const { return (first.Holds(p[0]) & other.Holds(p[offset])) != 0; }
  // Marks the positions of the block at p that pass; true when any does.
  bool MarkBlock(const char16_t* p, unsigned char* marks) const {
    unsigned any = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      const unsigned pass = first.Holds(p[k]) & other.Holds(p[k + offset]);
      marks[k] = static_cast<unsigned char>(pass);
      any |= pass;
    }
    return any != 0;
  }
};

// True when none of the eight marks from k on is set.
bool NoneOfEight(const unsigned char* marks, std::size_t k) {
  std::uint64_t eight;
  std::memcpy(&eight, marks + k, sizeof eight);
  return eight == 0;
}

// The first position in from..stop-1 that passes the filter and is accepted.
template <std::size_t Width, typename Accept>
std::size_t ScanForward(const char16_t* p, std::size_t from, std::size_t stop,
                        const Filter<Width>& filter, Accept accept) {
  std::size_t i = from;
  unsigned char marks[kBlock];
  for (; i + kBlock <= stop; i += kBlock) {
    if (!filter.MarkBlock(p + i, marks)) continue;
    for (std::size_t word = 0; word < kBlock; word += 8) {
      if (NoneOfEight(marks, word)) continue;
      for (std::size_t k = word; k < word + 8; ++k) {
        if (marks[k] && accept(i + k)) return i + k;
      }
    }
  }
  for (; i < stop; ++i) {
    if (filter.At(p + i) && accept(i)) return i;
  }
  return kNone;
}

// The last position before end that passes the filter and is accepted.
template <std::size_t Width, typename Accept>
std::size_t ScanBackward(const char16_t* p, std::size_t end, const Filter<Width>& filter,
                         Accept accept) {
  std::size_t i = end;
  unsigned char marks[kBlock];
  for (; i >= kBlock; i -= kBlock) {
    const std::size_t base = i - kBlock;
    if (!filter.MarkBlock(p + base, marks)) continue;
    for (std::size_t word = kBlock; word > 0; word -= 8) {
      if (NoneOfEight(marks, word - 8)) continue;
      for (std::size_t k = word; k-- > word - 8;) {
        if (marks[k] && accept(base + k)) return base + k;
      }
    }
  }
  while (i > 0) {
    if (filter.At(p + --i) && accept(i)) return i;
  }
  return kNone;
}

// Runs scan with a filter on the first unit of the folded needle and its last unit that is no
// surrogate: a text unit that is no surrogate folds alone, so the units that fold to each of
// the two form a set.
template <typename Scan>
std::size_t WithNeedleFilter(TextView folded, Scan scan) {
  std::size_t offset = folded.size() - 1;
  while (offset > 0 && IsSurrogate(folded[offset])) --offset;
  const CaseVariants first = FoldClass(folded[0]);
  const CaseVariants other = FoldClass(folded[offset]);
  if (first.count <= 2 && other.count <= 2) {
    return scan(Filter<2>{UnitSet<2>(first), UnitSet<2>(other), offset});
  }
  return scan(Filter<4>{UnitSet<4>(first), UnitSet<4>(other), offset});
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

std::size_t FindIgnoringCase(TextView text, TextView needle, std::size_t from) {
  if (from > text.size()) return kNone;
  if (needle.empty()) return from;
  const Text folded = SimpleCaseFold(needle);
  if (folded.size() > text.size() - from) return kNone;
  // Occurrences begin before stop.
  const std::size_t stop = text.size() - folded.size() + 1;
  if (IsSurrogate(folded[0])) {
    for (std::size_t i = from; i < stop; ++i) {
      if (IsSurrogate(text[i]) && MatchesAtSlowly(text, i, folded)) return i;
    }
    return kNone;
  }
  return WithNeedleFilter(folded, [&](const auto& filter) {
    return ScanForward(text.data(), from, stop, filter,
                       [&](std::size_t i) { return MatchesAt(text, i, folded); });
  });
}

std::size_t FindLastIgnoringCase(TextView text, TextView needle, std::size_t end) {
  end = std::min(end, text.size());
  if (needle.empty()) return end;
  const Text folded = SimpleCaseFold(needle);
  if (folded.size() > end) return kNone;
  // Occurrences begin before stop.
  const std::size_t stop = end - folded.size() + 1;
  if (IsSurrogate(folded[0])) {
    for (std::size_t i = stop; i-- > 0;) {
      if (IsSurrogate(text[i]) && MatchesAtSlowly(text, i, folded)) return i;
    }
    return kNone;
  }
  return WithNeedleFilter(folded, [&](const auto& filter) {
    return ScanBackward(text.data(), stop, filter,
                        [&](std::size_t i) { return MatchesAt(text, i, folded); });
  });
}

}  // namespace skeda
