#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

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

struct DocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool IsNamed(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool IsNamedAny(const xmlNode* node, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(),
                     [node](const char* name) { return IsNamed(node, name); });
}

// Elements whose content a browser does not show as text.
bool IsHidden(const xmlNode* node) {
  return IsNamedAny(node, {"head", "script", "style", "template", "title", "noscript", "noframes",
                           "select", "object", "iframe"});
}

// Elements that a browser lays out as blocks: their start and end break the line.
bool IsBlock(const xmlNode* node) {
  return IsNamedAny(
      node, {"address", "article", "aside",   "blockquote", "center", "dd",       "details",
             "dialog",  "dir",     "div",     "dl",         "dt",     "fieldset", "figcaption",
             "figure",  "footer",  "form",    "h1",         "h2",     "h3",       "h4",
             "h5",      "h6",      "header",  "hgroup",     "hr",     "legend",   "li",
             "listing", "main",    "menu",    "nav",        "ol",     "p",        "plaintext",
             "pre",     "section", "summary", "table",      "tr",     "ul",       "xmp"});
}

// An attribute's value, or empty.
std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string Lower(std::string text) {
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
WhiteSpace WhiteSpaceOf(const xmlNode* node, WhiteSpace parent) {
  WhiteSpace own = IsNamedAny(node, {"pre", "listing", "plaintext", "xmp", "textarea"})
                       ? WhiteSpace::kKeep
                       : parent;
  const std::string style = Lower(Attribute(node, "style"));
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
long Span(const xmlNode* node, const char* name, long limit) {
  const std::string value = Attribute(node, name);
  const long span = std::strtol(value.c_str(), nullptr, 10);
  return std::clamp(span, 1L, limit);
}

bool IsCollapsible(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The text of one cell, gathered as UTF-8 the way a browser lays out inline text: white space
// that collapses becomes one space between words; a line break is kept once, never at the
// cell's start or end.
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
        if (mode == WhiteSpace::kKeep) space_ = false;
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

// Reads the one table of a document in one walk over its nodes, without recursion, so that the
// depth of a document costs no stack.
class TableReader {
 public:
  std::optional<ClipboardTable> Read(const xmlDoc& document) {
    const xmlNode* node = document.children;
    while (node) {
      if (!Enter(node)) return std::nullopt;
      if (node->type == XML_ELEMENT_NODE && node->children && !IsHidden(node)) {
        node = node->children;
        continue;
      }
      // The node is done: on to its next sibling, or up to the parents that are done with it.
      for (;;) {
        if (!Leave(node)) return std::nullopt;
        if (node->next) {
          node = node->next;
          break;
        }
        node = node->parent;
        if (!node || node->type != XML_ELEMENT_NODE) {
          node = nullptr;
          break;
        }
      }
    }
    if (tables_ != 1 || table_.empty()) return std::nullopt;
    return std::move(table_);
  }

 private:
  // False when the document holds more than one table.
  bool Enter(const xmlNode* node) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (in_cell_ && node->content)
        cell_.Add(reinterpret_cast<const char*>(node->content), modes_.back());
      return true;
    }
    if (node->type != XML_ELEMENT_NODE) return true;
    modes_.push_back(WhiteSpaceOf(node, modes_.back()));
    if (IsNamed(node, "table")) {
      in_table_ = true;
      return ++tables_ == 1;
    }
    if (in_cell_) {
      if (IsNamed(node, "br")) cell_.Break();
      if (IsBlock(node)) cell_.Block();
    } else if (IsNamed(node, "tr") && in_table_) {
      table_.emplace_back();
      in_row_ = true;
      column_ = 0;
    } else if (IsNamedAny(node, {"td", "th"}) && in_row_) {
      in_cell_ = true;
      colspan_ = Span(node, "colspan", kMaxColspan);
      rowspan_ = Span(node, "rowspan", kMaxRowspan);
    }
    return true;
  }

  // False when the spans of the table's cells make up too many cells.
  bool Leave(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return true;
    modes_.pop_back();
    if (in_cell_ && IsNamedAny(node, {"td", "th"})) return EndCell();
    if (in_cell_ && IsBlock(node)) cell_.Block();
    if (IsNamed(node, "tr") && in_row_) return EndRow();
    if (IsNamed(node, "table")) in_table_ = false;
    return true;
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
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  // Linux programs put HTML on the clipboard as UTF-8, whatever a <meta> inside says.
  const char* encoding = "UTF-8";
  if (bytes.starts_with("\xFF\xFE")) encoding = "UTF-16LE";
  if (bytes.starts_with("\xFE\xFF")) encoding = "UTF-16BE";
  // The parser never loads anything from the network, and takes a document deeper than its
  // limit as ending there.
  const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                      HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT;
  std::unique_ptr<xmlDoc, DocumentDeleter> document(
      htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding, options));
  if (!document) return std::nullopt;
  return TableReader().Read(*document);
}

}  // namespace skeda
