// The clipboard's table formats, from recorded clipboards of real programs and from small cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/line_ends.h"
#include "conversion/clipboard_input.h"
#include "conversion/clipboard_table.h"
#include "conversion/run_conversion.h"
#include "fakes.h"

namespace skeda {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The fake clipboard, filled from a recorded clipboard.
class TableClipboard final : public FakeClipboard {
 public:
  // Offers every target of a recording (its "index" names the file of each), and as plain
  // text its UTF8_STRING with the line ends the Qt clipboard gives.
  void Replay(const std::string& recording) {
    const fs::path folder = fs::path(SKEDA_CLIPBOARDS) / recording;
    std::istringstream index(ReadBytes(folder / "index"));
    for (std::string line; std::getline(index, line);) {
      const std::size_t tab = line.find('\t');
      formats[line.substr(tab + 1)] = ReadBytes(folder / line.substr(0, tab));
    }
    text = ToSystemLineEnds(FromUtf8(formats.at("UTF8_STRING")));
  }
};

class TableRun : public ::testing::Test, protected RecordedDesktop {
 protected:
  TableRun() { definition.templates = {u"", u"<$1|$2|$3>", u""}; }

  // The output of a run over the clipboard's conversion input.
  Text Convert() {
    RunConversion(
        context, [&] { return ClipboardGetConversionInput(clipboard, files); },
        [](const Text&) { return true; });
    return box.GetText();
  }

  TableClipboard clipboard;
  RealFileSystem files;
  MacroDefinition definition;
  RunOptions options;
  ConversionContext context = Context(definition, options);
};

// What each program offered for the same copied cells (a line break, a TAB, quotes, leading
// zeros, an empty cell, non-ASCII text, trailing and doubled spaces), and the results. Calc's
// TSV keeps every cell; HTML keeps the line breaks and the colspan, and its white space
// collapses unless the cell's own style keeps it (Chromium inlines it, Firefox drops the page's
// style sheet). The quotes go as field cleaning takes them from any field.
struct Recording {
  const char* name;
  Text output;
};

const Recording kRecordings[] = {
    {"calc",
     u"<id|name|note><007|onetwo|a\tb><say \"hi||Grüße €><trailing  |two  spaces|quoted>"
     u"<q\"xy|lone|>"},
    {"gnumeric",
     u"<id|name|note><007|onetwo|a b><say \"hi||Grüße €><trailing|two spaces|quoted>"
     u"<q\"xy|lone|>"},
    {"firefox-table",
     u"<id|name|note><007|onetwo|a b><say \"hi||Grüße €><trailing|two spaces|quoted>"
     u"<merged||x>"},
    {"firefox-sheet",
     u"<id|name|note><007|onetwo|a b><say \"hi||Grüße €><trailing|two spaces|quoted>"
     u"<merged||x>"},
    {"chromium-table",
     u"<id|name|note><007|onetwo|a b><say \"hi||Grüße €><trailing|two spaces|quoted>"
     u"<merged||x>"},
    // Calc writes its TSV like its plain text once the clipboard was asked for its link format
    // (as clipboard managers that keep every format do): that TSV fits the plain text and wins.
    {"calc-after-link",
     u"<id|name|note><007|one two|a b><say \"hi||Grüße €><trailing  |two  spaces|quoted>"
     u"<q\"x y|lone|>"},
    {"chromium-sheet",
     u"<id|name|note><007|onetwo|a\tb><say \"hi||Grüße €><trailing  |two  spaces|quoted>"
     u"<merged||x>"},
};

class RecordedClipboard : public TableRun, public ::testing::WithParamInterface<Recording> {};

TEST_P(RecordedClipboard, ConvertsCellForCell) {
  clipboard.Replay(GetParam().name);
  EXPECT_EQ(Convert(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Programs, RecordedClipboard, ::testing::ValuesIn(kRecordings),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(TableRun, RecordedPlainTextAloneCutsTheCells) {
  // What the programs' plain text gives without the table formats: rows cut at the line break,
  // a TAB cell split, Calc's line break and TAB turned into spaces.
  clipboard.Replay("gnumeric");
  clipboard.formats.clear();
  EXPECT_TRUE(Convert().starts_with(u"<id|name|note><007|one|><two|a|b><say \"hi||G"));
  clipboard.Replay("calc");
  clipboard.formats.clear();
  box.SetText({});
  EXPECT_TRUE(Convert().starts_with(u"<id|name|note><007|one two|a b>"));
}

TEST_F(TableRun, TheTsvcWinsOverHtmlAndTheInsertCommandKeepsThePlainText) {
  clipboard.Replay("calc");
  clipboard.formats[kHtmlFormat] = "<table><tr><td>html</td></tr></table>";
  EXPECT_TRUE(Convert().starts_with(u"<id|name|note><007|onetwo|a\tb>"));
  EXPECT_EQ(ClipboardGetInput(clipboard, files), *clipboard.text);
}

TEST_F(TableRun, CopiedFilesWinOverTables) {
  clipboard.Replay("calc");
  clipboard.files = {"/no/such/file"};
  EXPECT_EQ(Convert(), u"</no/such/file|/no/such|file>");
}

// When the table format cannot be taken, the plain text is the input.
TEST_F(TableRun, ThePlainTextWinsWhereATableFormatDoesNotFit) {
  struct Case {
    const char* what;
    std::string tsvc;
    std::string html;
    Text output;
  };
  const Case cases[] = {
      {"no table format", "", "", u"<a|b|><c|d|>"},
      {"the HTML holds no table", "", "<p>a b</p><p>c d</p>", u"<a|b|><c|d|>"},
      {"two tables", "", "<table><tr><td>1<td>2</table><table><tr><td>3</table>", u"<a|b|><c|d|>"},
      {"a table in a cell", "",
       "<table><tr><td>1<td><table><tr><td>2</table></table><table></table>", u"<a|b|><c|d|>"},
      {"a table without rows", "", "<table> </table>", u"<a|b|><c|d|>"},
      {"a page with text beside its table", "", "<h1>Prices</h1><table><tr><td>x<br>y<td>z</table>",
       u"<a|b|><c|d|>"},
      {"other rows and no line break in a cell", "",
       "<table><tr><td>x<td>y<tr><td>z<td>w<tr><td>v</table>", u"<a|b|><c|d|>"},
      {"TSV of an odd length", std::string("a\0\t\0b\0\n", 7), "", u"<a|b|><c|d|>"},
      {"TSV of another selection, then HTML", std::string("x\0\n\0", 4),
       "<table><tr><td>A<td>B<tr><td>C<td>D</table>", u"<A|B|><C|D|>"},
      {"binary garbage", "", std::string("\0\xFF\x01<<table", 10), u"<a|b|><c|d|>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clipboard.text = u"a\tb\r\nc\td";
    clipboard.formats.clear();
    if (!c.tsvc.empty()) clipboard.formats[kTsvcFormat] = c.tsvc;
    if (!c.html.empty()) clipboard.formats[kHtmlFormat] = c.html;
    box.SetText({});
    EXPECT_EQ(Convert(), c.output);
  }
}

TEST_F(TableRun, ALineBreakInACellLetsTheRowCountsDiffer) {
  clipboard.text = u"a\r\nb\tc";
  clipboard.formats[kHtmlFormat] = "<table><tr><td>a<br>b<td>c</table>";
  EXPECT_EQ(Convert(), u"<ab|c|>");
  // Without plain text there is nothing to compare with.
  clipboard.text.reset();
  box.SetText({});
  clipboard.formats[kHtmlFormat] = "<table><tr><td>x<tr><td>y</table>";
  EXPECT_EQ(Convert(), u"<x||><y||>");
}

TEST_F(TableRun, ATabInACellStaysInItsField) {
  clipboard.text = u"a b\tc";
  clipboard.formats[kTsvcFormat] = "\"a\tb\"\tc\n";
  definition.templates[kIteration] = u"<$1|$2|$8>";
  EXPECT_EQ(Convert(), u"<a\tb|c|>");
  // Also where a TAB ends a line: only the TAB between cells does.
  definition.tab_separates_lines = true;
  box.SetText({});
  EXPECT_EQ(Convert(), u"<a\tb||><c||>");
  // And where the field separators cut a cell, each piece keeps its TAB.
  definition.tab_separates_lines = false;
  definition.field_separators = u" ";
  clipboard.formats[kTsvcFormat] = "\"x\ty z\tw\"\n";
  clipboard.text = u"x y z w";
  box.SetText({});
  EXPECT_EQ(Convert(), u"<x\ty|z\tw|>");
}

TEST_F(TableRun, ACellThatHoldsEveryStandInHasItsTabsAsSpaces) {
  std::string cell = "\"";
  for (char16_t c = u'\uFDD0'; c <= u'\uFDEF'; ++c) cell += ToUtf8(Text(1, c));
  cell += "\tb\"\n";
  clipboard.formats[kTsvcFormat] = cell;
  definition.templates[kIteration] = u"$1";
  const Text output = Convert();
  EXPECT_EQ(output.substr(output.size() - 2), u" b");
}

TEST_F(TableRun, TheInputEndsWithALineEndWhereThePlainTextDoes) {
  definition.templates = {u"", u"[$1]", u"<$I>"};
  clipboard.formats[kHtmlFormat] = "<table><tr><td>x<tr><td>y</table>";
  clipboard.text = u"x\r\ny\r\n";
  EXPECT_EQ(Convert(), u"[x][y]<3>");
  clipboard.text = u"x\r\ny";
  box.SetText({});
  EXPECT_EQ(Convert(), u"[x][y]<2>");
}

// Cells of HTML tables, as a browser shows them.
TEST(HtmlTable, CellTextAsABrowserRendersIt) {
  struct Case {
    const char* html;
    std::vector<Text> cells;
  };
  const Case cases[] = {
      {"<td>  a \n\t b  </td><td></td><th>c</th>", {u"a b", u"", u"c"}},
      {"<td>one<br>two</td><td>one<br>\n  two</td><td><br></td>", {u"one\ntwo", u"one\ntwo", u""}},
      {"<td><br>a<br><br>b<br></td>", {u"a\n\nb"}},
      {"<td><div>one</div><div>two</div></td><td><p>a</p> <p> b </p></td>", {u"one\ntwo", u"a\nb"}},
      {"<td><div><div>x</div></div>y</td>", {u"x\ny"}},
      {"<td>a <b>bold</b> <i> c</i></td>", {u"a bold c"}},
      {"<td style='white-space: pre-wrap'> a\tb  \nc </td>", {u" a\tb  \nc "}},
      {"<td style=\"color: red; WHITE-SPACE : pre !important\">a  b</td>", {u"a  b"}},
      {"<td style='white-space:pre-line'>  a   b \n  c</td>", {u"a b\nc"}},
      {"<td style='white-space:pre'>x<span style='white-space:normal'> a  b</span></td>",
       {u"x a b"}},
      {"<td>a <span style='white-space:pre'>b  </span></td>", {u"a b  "}},
      {"<td><pre>a  b\n c</pre></td>", {u"a  b\n c"}},
      {"<td>a&nbsp;&nbsp;b&amp;&lt;&#x20AC;&quot;</td>", {u"a  b&<€\""}},
      {"<td>a<script>x()</script><style>td{}</style>b<!-- c --></td>", {u"ab"}},
      {"<td>Grüße 日本 😀</td>", {u"Grüße 日本 😀"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    const std::optional<ClipboardTable> table =
        ReadHtmlTable(std::string("<table><tr>") + c.html + "</tr></table>");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ(table->front(), c.cells);
  }
}

TEST(HtmlTable, SpansAreFilledWithEmptyCells) {
  const std::optional<ClipboardTable> table = ReadHtmlTable(
      "<table><thead><tr><th colspan=2>a<th>b</thead>"
      "<tbody><tr><td rowspan=2>c<td>d<td rowspan=3 colspan=2>e<tr><td>f<tr><td>g<td>h"
      "<tr><td colspan=0>i<td colspan=x>j<td colspan=-3>k</tbody></table>");
  ASSERT_TRUE(table);
  const ClipboardTable expected = {{u"a", u"", u"b"},
                                   {u"c", u"d", u"e", u""},
                                   {u"", u"f", u"", u""},
                                   {u"g", u"h", u"", u""},
                                   {u"i", u"j", u"k"}};
  EXPECT_EQ(*table, expected);
}

TEST(HtmlTable, HostileDocumentsEndInBoundedTime) {
  // Nesting far deeper than the parser follows, and spans that ask for a table beyond memory.
  std::string deep = "<table><tr><td>";
  for (int i = 0; i < 1000000; ++i) deep += "<div>";
  EXPECT_TRUE(ReadHtmlTable(deep + "x"));
  std::string wide = "<table><tr>";
  for (int i = 0; i < 2000; ++i) wide += "<td colspan=1000 rowspan=65534>x";
  for (int i = 0; i < 1000; ++i) wide += "<tr>";
  EXPECT_FALSE(ReadHtmlTable(wide));
  // A UTF-16 document with its byte order mark.
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : std::u16string_view(u"<table><tr><td>ü")) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  const std::optional<ClipboardTable> table = ReadHtmlTable(utf16);
  ASSERT_TRUE(table);
  EXPECT_EQ(*table, ClipboardTable({{u"ü"}}));
}

TEST(TsvcTable, QuotedCellsAreThoseThatHoldASeparator) {
  struct Case {
    std::string bytes;
    ClipboardTable table;
  };
  const Case cases[] = {
      {"a\tb\nc\td\n", {{u"a", u"b"}, {u"c", u"d"}}},
      {"a\tb\r\nc\td", {{u"a", u"b"}, {u"c", u"d"}}},
      {"\"a\tb\"\t\"x\r\ny\"\n", {{u"a\tb", u"x\ny"}}},
      {"\"q\"\"x\ny\"\t\"lone\t\"\"\t\"quoted\"\n",
       {{u"q\"x\ny", u"\"lone", u"\"\"", u"\"quoted\""}}},
      {"\"open\ta\n", {{u"\"open", u"a"}}},
      {"\t\n\n", {{u"", u""}, {u""}}},
      {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
       "e\n",
       {{u"Grüße"}}},
      {std::string("\xFE\xFF\0a\0\t\0b\0\n", 10), {{u"a", u"b"}}},
      {std::string("\xFF\xFE"
                   "a\0\t\0b\0\n\0",
                   10),
       {{u"a", u"b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::optional<ClipboardTable> table = ReadTsvcTable(c.bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, c.table);
  }
  EXPECT_FALSE(ReadTsvcTable(""));
  EXPECT_FALSE(ReadTsvcTable(std::string("a\0\n", 3)));
}

}  // namespace
}  // namespace skeda
