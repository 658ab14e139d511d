#include "conversion/input_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace skeda {
namespace {

std::vector<Text> Lines(TextView input, TextView separators) {
  InputLines lines(input, separators);
  std::vector<Text> out;
  TextView line;
  while (lines.Next(&line)) out.emplace_back(line);
  return out;
}

// Gives a text in blocks that end with the CR of each CR LF.
class BlocksAtEveryCrLf final : public InputSource {
 public:
  explicit BlocksAtEveryCrLf(TextView text) : text_(text) {}
  bool NextBlock(TextView* block, bool* continues) override {
    if (start_ == text_.size()) return false;
    std::size_t end = start_ + 1;
    while (end < text_.size() && !(text_[end - 1] == u'\r' && text_[end] == u'\n')) ++end;
    *block = text_.substr(start_, end - start_);
    *continues = end < text_.size();
    start_ = end;
    return true;
  }

 private:
  TextView text_;
  std::size_t start_ = 0;
};

std::vector<Text> LinesOfBlocks(TextView input, TextView separators) {
  BlocksAtEveryCrLf blocks(input);
  InputLines lines(blocks, separators);
  std::vector<Text> out;
  TextView line;
  while (lines.Next(&line)) out.emplace_back(line);
  return out;
}

TEST(InputLines, CutAtTheEarliestSeparator) {
  struct Case {
    Text input;
    Text separators;
    std::vector<Text> lines;
  };
  const Case cases[] = {
      {u"a\r\nb\r\n", u"", {u"a", u"\nb", u"\n"}},
      {u"a\r\nb", u"", {u"a", u"\nb"}},
      {u"  a  \r\n  b  ", u"", {u"a", u"\n  b"}},
      {u"x;y,z", u",;", {u"x", u"y", u"z"}},
      {u"x;y,z;", u",;", {u"x", u"y", u"z"}},
      {u"a\tb\r\nc", u"\t", {u"a", u"b", u"\nc"}},
      {u"aXbxc", u"x", {u"aXb", u"c"}},
      // A lone CR or LF ends no line; a CR at the very end is no CR LF.
      {u"a\rb\nc\r", u"", {u"a\rb\nc\r"}},
      {u"a\r\r\nb", u"", {u"a\r", u"\nb"}},
      // The LF of a CR LF that follows a separator begins the next line.
      {u"a;\r\nb", u";", {u"a", u"", u"\nb"}},
      {u"a\r\nb", u"\n", {u"a", u"", u"b"}},
      {u",,", u",", {u"", u""}},
      {u"   ", u"", {u""}},
      {u"", u",", {}},
      {u"abc", u"", {u"abc"}},
      {u"a,b,c", u",,,", {u"a", u"b", u"c"}},
      {u"\r\n\r\n;\r\r\n", u";\r", {u"", u"\n", u"\n", u"", u"", u"\n"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.input, c.separators), c.lines) << ToUtf8(c.input);
    // In blocks that end inside each CR LF, the lines are those of the whole text.
    EXPECT_EQ(LinesOfBlocks(c.input, c.separators), c.lines) << ToUtf8(c.input);
  }
}

}  // namespace
}  // namespace skeda
