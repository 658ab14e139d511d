#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "conversion/clipboard_table.h"

namespace skeda {
namespace {

// How a cell's text treats its white space, as CSS's white-space property says.
enum class WhiteSpace {
  kCollapse,    // normal, nowrap: runs of white space are one space, line ends included
  kKeepBreaks,  // pre-line: spaces collapse, line ends break the line
  kKeep,        // pre, pre-wrap, break-spaces: every space, TAB and line end stays
};

// Browsers take at most this many columns for one cell, and rows for a rowspan.
constexpr long kMaxColspan = 1000;
constexpr long kMaxRowspan = 65534;

// An element as the parser reports its start: a name in small letters, and its attributes as
// pairs of name and value (a value may be missing) up to a null name.
struct Element {
  std::string_view name;
  const xmlChar** attributes = nullptr;
};

bool IsNamedAny(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content a browser does not show as text.
bool IsHidden(std::string_view name) {
  return IsNamedAny(name, {"head", "script", "style", "template", "title", "noscript", "noframes",
                           "select", "object", "iframe"});
}

// Elements that a browser lays out as blocks: their start and end break the line.
bool IsBlock(std::string_view name) {
  return IsNamedAny(
      name, {"address", "article", "aside",   "blockquote", "center", "dd",       "details",
             "dialog",  "dir",     "div",     "dl",         "dt",     "fieldset", "figcaption",
             "figure",  "footer",  "form",    "h1",         "h2",     "h3",       "h4",
             "h5",      "h6",      "header",  "hgroup",     "hr",     "legend",   "li",
             "listing", "main",    "menu",    "nav",        "ol",     "p",        "plaintext",
             "pre",     "section", "summary", "table",      "tr",     "ul",       "xmp"});
}

// An attribute's value, or empty.
std::string_view Attribute(const Element& element, std::string_view name) {
  for (const xmlChar** pair = element.attributes; pair && pair[0]; pair += 2) {
    if (reinterpret_cast<const char*>(pair[0]) == name && pair[1])
      return reinterpret_cast<const char*>(pair[1]);
  }
  return {};
}

std::string Lower(std::string_view view) {
  std::string text(view);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string_view TrimCss(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

// The white space of an element: its own style attribute's white-space, else that of <pre> and
// its kin, else the parent's.
WhiteSpace WhiteSpaceOf(const Element& element, WhiteSpace parent) {
  WhiteSpace own = IsNamedAny(element.name, {"pre", "listing", "plaintext", "xmp", "textarea"})
                       ? WhiteSpace::kKeep
                       : parent;
  const std::string style = Lower(Attribute(element, "style"));
  std::string_view rest = style;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(';'), rest.size());
    const std::string_view declaration = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos || TrimCss(declaration.substr(0, colon)) != "white-space")
      continue;
    std::string_view value = declaration.substr(colon + 1);
    value = TrimCss(value.substr(0, value.find('!')));
    if (value == "normal" || value == "nowrap" || value == "initial") own = WhiteSpace::kCollapse;
    if (value == "pre-line") own = WhiteSpace::kKeepBreaks;
    if (value == "pre" || value == "pre-wrap" || value == "break-spaces") own = WhiteSpace::kKeep;
  }
  return own;
}

// A span attribute's value, 1 when it is missing or not a positive number, at most `limit`.
long Span(const Element& element, std::string_view name, long limit) {
  const std::string value(Attribute(element, name));
  const long span = std::strtol(value.c_str(), nullptr, 10);
  return std::clamp(span, 1L, limit);
}

bool IsCollapsible(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The text of one cell, gathered as UTF-8 the way a browser lays out inline text: white space
// that collapses becomes one space between words; the ends of blocks break the line once, each
// <br> once more; nothing breaks the line at the cell's start or end.
class CellText {
 public:
  void Add(std::string_view text, WhiteSpace mode) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\r' || c == '\n') {
        // CR LF is one line end.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (mode == WhiteSpace::kCollapse) {
          space_ = true;
        } else {
          Break();
        }
      } else if (mode != WhiteSpace::kKeep && IsCollapsible(c)) {
        space_ = true;
      } else {
        Put(c);
      }
    }
  }
  // A <br>, or a line end that white-space keeps: a line break even where one stands already.
  void Break() {
    space_ = false;
    block_ = false;
    if (!bytes_.empty()) bytes_.push_back('\n');
  }
  // The start or end of a block: a line break in front of the content that follows, if any.
  void Block() { block_ = true; }
  // The text with its line breaks at the end left out.
  Text Take() {
    while (!bytes_.empty() && bytes_.back() == '\n') bytes_.pop_back();
    Text text = FromUtf8(bytes_);
    // A non-breaking space is a space in the text that browsers copy.
    std::replace(text.begin(), text.end(), u'\u00A0', u' ');
    bytes_.clear();
    space_ = block_ = false;
    return text;
  }

 private:
  void Put(char c) {
    const bool line_start = bytes_.empty() || bytes_.back() == '\n';
    if (block_ && !line_start)
      bytes_.push_back('\n');
    else if (space_ && !line_start)
      bytes_.push_back(' ');
    space_ = block_ = false;
    bytes_.push_back(c);
  }

  std::string bytes_;
  // A collapsed space, or a block's line break, waits for the content behind it.
  bool space_ = false;
  bool block_ = false;
};

// Reads the one table of a document from the parser's events as it goes, so that no tree of
// the document is built: memory grows with the table, not with the markup.
class TableReader {
 public:
  // The parser's events; their context is the reader.
  static htmlSAXHandler Handler() {
    htmlSAXHandler handler{};
    handler.startElement = [](void* context, const xmlChar* name, const xmlChar** attributes) {
      Reader(context).Start({reinterpret_cast<const char*>(name), attributes});
    };
    handler.endElement = [](void* context, const xmlChar* name) {
      Reader(context).End(reinterpret_cast<const char*>(name));
    };
    handler.characters = [](void* context, const xmlChar* text, int length) {
      Reader(context).Characters(reinterpret_cast<const char*>(text), length);
    };
    handler.ignorableWhitespace = handler.characters;
    handler.cdataBlock = handler.characters;
    return handler;
  }

  void SetParser(htmlParserCtxtPtr parser) { parser_ = parser; }

  // The table, once the document is read; nothing when it holds no table, more than one, a
  // table without rows, or text outside the table's cells.
  std::optional<ClipboardTable> Take() {
    if (failed_ || tables_ != 1 || table_.empty()) return std::nullopt;
    return std::move(table_);
  }

 private:
  static TableReader& Reader(void* context) { return *static_cast<TableReader*>(context); }

  // Ends the reading: the document cannot give the one table.
  void Fail() {
    failed_ = true;
    xmlStopParser(parser_);
  }

  void Characters(const char* text, int length) {
    if (failed_ || hidden_ > 0 || length <= 0) return;
    const std::string_view characters(text, static_cast<std::size_t>(length));
    if (in_cell_) {
      cell_.Add(characters, modes_.back());
    } else if (!std::all_of(characters.begin(), characters.end(), IsCollapsible)) {
      // Text that the page shows beside the table: the copy is more than the table.
      Fail();
    }
  }

  void Start(const Element& element) {
    if (failed_) return;
    // The parser reports every start with its end, so the count of open hidden elements holds.
    if (hidden_ > 0 || IsHidden(element.name)) {
      ++hidden_;
      return;
    }
    modes_.push_back(WhiteSpaceOf(element, modes_.back()));
    if (element.name == "table") {
      in_table_ = true;
      if (++tables_ > 1) Fail();
    } else if (in_cell_) {
      if (element.name == "br") cell_.Break();
      if (IsBlock(element.name)) cell_.Block();
    } else if (element.name == "tr" && in_table_) {
      table_.emplace_back();
      in_row_ = true;
      column_ = 0;
    } else if (IsNamedAny(element.name, {"td", "th"}) && in_row_) {
      in_cell_ = true;
      colspan_ = Span(element, "colspan", kMaxColspan);
      rowspan_ = Span(element, "rowspan", kMaxRowspan);
    }
  }

  void End(std::string_view name) {
    if (failed_) return;
    if (hidden_ > 0) {
      --hidden_;
      return;
    }
    if (modes_.size() > 1) modes_.pop_back();
    if (in_cell_) {
      if (IsNamedAny(name, {"td", "th"}) && !EndCell()) Fail();
      if (IsBlock(name)) cell_.Block();
    } else if (name == "tr" && in_row_) {
      if (!EndRow()) Fail();
    } else if (name == "table") {
      in_table_ = false;
    }
  }

  // An empty cell that a span makes up; false past the limit.
  bool PutSpanned() {
    table_.back().emplace_back();
    return ++spanned_ <= kMaxSpannedCells;
  }

  bool EndCell() {
    in_cell_ = false;
    // A cell goes into the first column that no cell of a row above spans.
    while (column_ < covered_.size() && covered_[column_] > 0) {
      if (!PutSpanned()) return false;
      ++column_;
    }
    table_.back().push_back(cell_.Take());
    for (long i = 1; i < colspan_; ++i) {
      if (!PutSpanned()) return false;
    }
    const std::size_t end = column_ + static_cast<std::size_t>(colspan_);
    if (rowspan_ > 1) {
      if (covered_.size() < end) covered_.resize(end, 0);
      for (std::size_t column = column_; column < end; ++column) {
        // A cell that overlaps one spanned from above takes the column on.
        if (covered_[column] == 0) active_.push_back(column);
        covered_[column] = std::max(covered_[column], rowspan_);
      }
    }
    column_ = end;
    return true;
  }

  bool EndRow() {
    in_row_ = false;
    // Columns behind the row's last cell that a cell above spans.
    std::size_t end = column_;
    for (std::size_t column : active_) {
      if (covered_[column] > 0) end = std::max(end, column + 1);
    }
    for (; column_ < end; ++column_) {
      if (!PutSpanned()) return false;
    }
    for (std::size_t i = 0; i < active_.size();) {
      if (--covered_[active_[i]] > 0) {
        ++i;
      } else {
        active_[i] = active_.back();
        active_.pop_back();
      }
    }
    return true;
  }

  // Empty cells that colspan and rowspan may make up in all, so that a few bytes of hostile
  // spans cannot ask for a table beyond memory.
  static constexpr std::size_t kMaxSpannedCells = std::size_t{1} << 20;

  htmlParserCtxtPtr parser_ = nullptr;
  bool failed_ = false;
  // Open elements whose content is not shown.
  int hidden_ = 0;
  ClipboardTable table_;
  std::vector<WhiteSpace> modes_{WhiteSpace::kCollapse};
  int tables_ = 0;
  bool in_table_ = false;
  bool in_row_ = false;
  bool in_cell_ = false;
  CellText cell_;
  long colspan_ = 1;
  long rowspan_ = 1;
  // The column of the next cell of the row; for each column the rows, this one included, that
  // a cell above spans; the columns whose count is above 0.
  std::size_t column_ = 0;
  std::vector<long> covered_;
  std::vector<std::size_t> active_;
  std::size_t spanned_ = 0;
};

}  // namespace

std::optional<ClipboardTable> ReadHtmlTable(std::string_view bytes) {
  // Linux programs put HTML on the clipboard as UTF-8, whatever a <meta> inside says.
  xmlCharEncoding encoding = XML_CHAR_ENCODING_UTF8;
  if (bytes.starts_with("\xFF\xFE")) encoding = XML_CHAR_ENCODING_UTF16LE;
  if (bytes.starts_with("\xFE\xFF")) encoding = XML_CHAR_ENCODING_UTF16BE;
  if (encoding != XML_CHAR_ENCODING_UTF8) bytes.remove_prefix(2);
  if (bytes.empty()) return std::nullopt;

  TableReader reader;
  htmlSAXHandler handler = TableReader::Handler();
  htmlParserCtxtPtr parser =
      htmlCreatePushParserCtxt(&handler, &reader, nullptr, 0, nullptr, encoding);
  if (!parser) return std::nullopt;
  reader.SetParser(parser);
  // The parser never loads anything from the network.
  htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                 HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
  // The bytes go in pieces, since the parser counts a piece's length in an int.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kPiece);
    bytes.remove_prefix(piece.size());
    if (htmlParseChunk(parser, piece.data(), static_cast<int>(piece.size()), bytes.empty()) != 0 &&
        parser->disableSAX) {
      break;
    }
  }
  htmlFreeParserCtxt(parser);
  return reader.Take();
}

}  // namespace skeda
