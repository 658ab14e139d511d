/*
 * Checks two panel rules: how one run option affects the other, and how a numeric box's text is
 * rewritten.
 */
#include "window/panel_rules.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

// The first argument is the option just changed, the second the other's present value. Greyed
// counts as set; clearing an option leaves the other alone.
TEST(RunOptions, ASetOptionClearsTheOther) {
  EXPECT_EQ(OtherRunOptionValue(kChecked, kChecked), kUnchecked);
  EXPECT_EQ(OtherRunOptionValue(kGreyed, kChecked), kUnchecked);
  EXPECT_EQ(OtherRunOptionValue(kUnchecked, kChecked), kChecked);
  EXPECT_EQ(OtherRunOptionValue(kUnchecked, kUnchecked), kUnchecked);
}

// Halves round to the even neighbour, and results are held within 16 bits: 32767.5 stays 32767.
TEST(NumericBox, IsRewrittenAsAWholeNumber) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"12abc", u"12"},      {u"  7", u"7"},         {u"", u"0"},
      {u"abc", u"0"},         {u"2.5", u"2"},         {u"3.5", u"4"},
      {u"-0.4", u"0"},        {u"-3", u"-3"},         {u"007", u"7"},
      {u"1,5", u"1"},         {u"32767.4", u"32767"}, {u"40000", u"32767"},
      {u"32767.5", u"32767"}, {u"-40000", u"-32768"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(WholeNumberText(text), Text(expected)) << ToUtf8(text);
  }
}

}  // namespace
}  // namespace skeda
