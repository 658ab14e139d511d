#include "base/text_find.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace skeda {
namespace {

constexpr std::size_t kNone = TextView::npos;

TEST(FindUnit, FindsTheFirstAtOrAfterTheStart) {
  Text text(100, u'a');
  text[70] = u'x';
  text[99] = u'x';
  EXPECT_EQ(FindUnit(text, u'x'), 70u);
  EXPECT_EQ(FindUnit(text, u'x', 71), 99u);
  EXPECT_EQ(FindUnit(text, u'y'), kNone);
  EXPECT_EQ(FindUnit(text, u'x', 100), kNone);
}

// The search must give what folding both texts whole and comparing exactly gives, with
// surrogate pairs, letters whose case variants fold alike (Kelvin sign, long s, capital sharp
// s) and texts long enough to cross the blocks that are tested at once.
TEST(FindIgnoringCase, AgreesWithFoldingTheWholeText) {
  const Text alphabet[] = {
      u"a", u"A", u"k", u"K",  u"\u212A", u"s", u"S", u"\u017F",       u"\u00DF",      u"ẞ",
      u"ä", u"Ä", u"x", u"\r", u"\n",     u"𐐀", u"𐐨", Text(1, 0xD801), Text(1, 0xDC00)};
  std::mt19937 random(5);
  auto make = [&](std::size_t pieces) {
    Text t;
    for (std::size_t i = 0; i < pieces; ++i) t += alphabet[random() % std::size(alphabet)];
    return t;
  };
  for (int round = 0; round < 3000; ++round) {
    const Text text = make(random() % 90);
    const Text needle = make(random() % 4);
    const Text folded_text = SimpleCaseFold(text);
    const Text folded_needle = SimpleCaseFold(needle);
    for (std::size_t at = 0; at <= text.size() + 1; ++at) {
      const std::size_t forward = at > text.size() ? kNone : folded_text.find(folded_needle, at);
      const std::size_t end = std::min(at, text.size());
      const std::size_t backward = TextView(folded_text).substr(0, end).rfind(folded_needle);
      ASSERT_EQ(FindIgnoringCase(text, needle, at), forward)
          << ToUtf8(text) << " / " << ToUtf8(needle) << " from " << at;
      ASSERT_EQ(FindLastIgnoringCase(text, needle, at), backward)
          << ToUtf8(text) << " / " << ToUtf8(needle) << " end " << at;
    }
  }
}

// Every unit of the basic plane finds each unit that folds alike.
TEST(FindIgnoringCase, FindsEveryCaseVariantOfEveryUnit) {
  std::map<char16_t, Text> alike;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const Text unit(1, static_cast<char16_t>(c));
    alike[SimpleCaseFold(unit)[0]] += unit;
  }
  for (const auto& [fold, units] : alike) {
    for (char16_t c : units) {
      for (std::size_t k = 0; k < units.size(); ++k) {
        ASSERT_EQ(FindIgnoringCase(units, Text(1, c), k), k) << int{c} << " at " << k;
      }
    }
  }
}

}  // namespace
}  // namespace skeda
