#include "window/display_text.h"

#include <gtest/gtest.h>

namespace skeda {
namespace {

TEST(DisplayText, ShowsLoneLineEndsAsPicturesAndReadsLineBreaksBack) {
  const Text text = u"a\r\nb\rc\nd\r\n";
  const Text shown = ToDisplayText(text);
  EXPECT_EQ(shown, u"a\nb\u240Dc\u240Ad\n");
  EXPECT_EQ(FromDisplayText(u"x\ny\u2029z"), u"x\r\ny\r\nz");
  // Pictures typed by the user stay pictures.
  EXPECT_EQ(FromDisplayText(u"\u240A"), u"\u240A");
}

TEST(DisplayText, MapsOffsetsAcrossLineBreaks) {
  const Text text = u"ab\r\ncd\r\n\r\nx";
  const std::pair<std::size_t, std::size_t> offsets_and_positions[] = {
      {0, 0}, {2, 2}, {4, 3}, {6, 5}, {8, 6}, {10, 7}, {11, 8},
  };
  for (const auto& [offset, position] : offsets_and_positions) {
    EXPECT_EQ(DisplayPosition(text, offset), position) << offset;
    EXPECT_EQ(TextOffset(text, position), offset) << position;
  }
  // An offset between CR and LF stands before the pair.
  EXPECT_EQ(DisplayPosition(text, 3), 2u);
  EXPECT_EQ(DisplayPosition(text, 99), 8u);
  EXPECT_EQ(TextOffset(text, 99), text.size());
}

}  // namespace
}  // namespace skeda
