#include "conversion/clipboard_input.h"

#include <optional>
#include <string_view>
#include <vector>

#include "conversion/clipboard_table.h"
#include "conversion/table_input.h"

namespace skeda {
namespace {

// The longest path taken from the clipboard, in bytes; a longer one is cut there.
constexpr std::size_t kMaxClipboardPathLength = 1023;

// The characters from a 1-based position, at most `length` of them; empty beyond the end.
TextView Mid(TextView line, std::size_t position, std::size_t length = TextView::npos) {
  if (position > line.size()) return {};
  return line.substr(position - 1, length);
}

void AppendOddHeaderLine(TextView line, Text& out) {
  // Characters 52 to 55 and 70 are not used.
  const TextView columns[] = {Mid(line, 1, 12), Mid(line, 13, 9), Mid(line, 22, 30),
                              Mid(line, 56, 14), Mid(line, 71)};
  for (TextView column : columns) {
    out += TrimSpaces(column);
    out += u'\t';
  }
}

void AppendEvenHeaderLine(TextView line, Text& out) {
  // Trimming the piece "column 6, TAB, trimmed column 7" at both ends only reaches the spaces
  // in front of column 6: its trailing spaces stay in front of the TAB.
  out += TrimLeadingSpaces(Mid(line, 1, 21));
  out += u'\t';
  out += TrimSpaces(Mid(line, 22));
  out += u"\r\n";
}

// Bytes of the UTF-8 sequence that a lead byte opens; 0 for any other byte.
std::size_t Utf8LeadLength(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

// The path cut at the length limit; a UTF-8 character that the limit would split is left out
// whole, so the row shows no broken character.
std::string CutPath(std::string path) {
  if (path.size() <= kMaxClipboardPathLength) return path;
  std::size_t cut = kMaxClipboardPathLength;
  // Back from the first byte behind the cut over continuation bytes to the character's start.
  std::size_t lead = cut;
  while (lead + 3 > cut && (static_cast<unsigned char>(path[lead]) & 0xC0) == 0x80) --lead;
  std::size_t length = Utf8LeadLength(static_cast<unsigned char>(path[lead]));
  if (lead < cut && lead + length > cut && lead + length <= path.size() &&
      IsValidUtf8(std::string_view(path).substr(lead, length))) {
    cut = lead;
  }
  path.resize(cut);
  return path;
}

// One file-list row. A folder shows the size and last change that the file system gives it; a
// path that cannot be examined keeps its row with empty size and date-time, so one vanished
// file does not hide the others.
void AppendFileRow(const std::string& path, const std::optional<FileFacts>& facts, Text& out) {
  const Text full = FromUtf8(path);
  TextView folder;
  TextView name = full;
  // The folder needs a slash at position 2 or more (1-based): "/name" has no folder column.
  std::size_t slash = full.rfind(u'/');
  if (slash != Text::npos && slash >= 1) {
    folder = TextView(full).substr(0, slash);
    name = TextView(full).substr(slash + 1);
  }
  for (TextView column : {TextView(full), folder, name}) {
    out += column;
    out += u'\t';
  }
  if (facts) {
    out += DecimalText(static_cast<std::int64_t>(facts->size));
    out += u'\t';
    out += LocalDateTimeText(facts->last_change);
    out += u'\t';
  } else {
    out += u"\t\t";
  }
  out += u"\r\n";
}

}  // namespace

Text ClipboardGetInput(Clipboard& clipboard, FileSystem& files) {
  // Files win over text, so the text is not fetched when files are there.
  if (clipboard.HasFiles()) return ClipboardGetFiles(clipboard, files);
  if (clipboard.HasText()) return clipboard.GetText();
  return {};
}

ConversionInput ClipboardGetConversionInput(Clipboard& clipboard, FileSystem& files) {
  if (clipboard.HasFiles()) return ClipboardGetFiles(clipboard, files);
  Text plain = clipboard.HasText() ? clipboard.GetText() : Text();
  // A table format that is missing, does not read, or holds another selection leaves the
  // choice to the next one, and at last to the plain text.
  if (std::optional<std::string> tsvc = clipboard.GetData(kTsvcFormat)) {
    if (std::optional<ClipboardTable> table = ReadTsvcTable(*tsvc)) {
      if (std::optional<ConversionInput> input = TableInput(*table, plain)) return *input;
    }
  }
  if (std::optional<std::string> html = clipboard.GetData(kHtmlFormat)) {
    if (std::optional<ClipboardTable> table = ReadHtmlTable(*html)) {
      if (std::optional<ConversionInput> input = TableInput(*table, plain)) return *input;
    }
  }
  return plain;
}

Text ClipboardGetFiles(Clipboard& clipboard, FileSystem& files) {
  // No file list gives no paths, so asking for the paths alone is enough.
  std::vector<std::string> paths = clipboard.GetFilePaths();
  for (std::string& path : paths) path = CutPath(std::move(path));
  if (paths.size() == 1 && paths.front().ends_with(".fob")) {
    return ReadObjectFileHeader(files, paths.front());
  }
  Text rows;
  for (const std::string& path : paths) AppendFileRow(path, files.Examine(path), rows);
  return rows;
}

Text ReadObjectFileHeader(FileSystem& files, const std::string& path) {
  std::optional<std::string> bytes = files.ReadFile(path);
  if (!bytes) return {};
  const std::vector<Text> lines = SplitTextLines(FromWindows1252(*bytes));
  Text listing;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % 2 == 0) {
      AppendOddHeaderLine(lines[i], listing);
    } else {
      AppendEvenHeaderLine(lines[i], listing);
    }
  }
  return listing;
}

}  // namespace skeda
