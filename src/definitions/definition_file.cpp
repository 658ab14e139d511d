#include "definitions/definition_file.h"

#include <algorithm>
#include <optional>

#include "base/files.h"

namespace skeda {
namespace {

constexpr TextView kCrLf = u"\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Keys and markers are ASCII; the locale's case rules must not change them (Turkish "I").
char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool IsSectionMarker(TextView line) {
  constexpr TextView kMarker = u"[text";
  if (line.size() < kMarker.size()) return false;
  for (std::size_t i = 0; i < kMarker.size(); ++i) {
    if (AsciiLower(line[i]) != kMarker[i]) return false;
  }
  return true;
}

// The section a marker opens: the first marker of a file defaults to the iteration, a later
// one to the lead-in.
TemplateIndex SectionOf(TextView marker, bool first) {
  const char16_t name = marker.size() > 5 ? marker[5] : u'\0';
  if (name == u'1') return kLeadIn;
  if (name == u'2') return kIteration;
  if (name == u'3') return kLeadOut;
  return first ? kIteration : kLeadIn;
}

// A whole number from 0 to 3 with spaces around it, or nothing.
std::optional<CaseMode> ReadCaseMode(TextView text) {
  text = TrimSpaces(text);
  bool negative = false;
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) {
    negative = text[0] == u'-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    // Capped so that long digit strings cannot overflow; anything above 3 is refused anyway.
    value = std::min(value * 10 + (c - u'0'), 10);
  }
  if (value > 3 || (negative && value != 0)) return std::nullopt;
  return static_cast<CaseMode>(value);
}

void ReadHeaderLine(TextView line, MacroDefinition& definition) {
  if (line.size() < 2 || line[1] != u':') return;
  const TextView value = line.substr(2);
  const char16_t key = AsciiLower(line[0]);
  if (key >= u'1' && key <= u'7') {
    if (auto mode = ReadCaseMode(value)) definition.case_modes[key - u'1'] = *mode;
    return;
  }
  if (key >= u'a' && key <= u'g') {
    definition.constants[key - u'a'] = value;
    return;
  }
  switch (key) {
    case u'i':
      definition.iterator_start = value;
      break;
    case u'v':
      definition.skip_lines = value;
      break;
    case u's':
      definition.field_separators = value;
      break;
    case u'l':
      definition.line_separators = value;
      break;
    case u'p':
      definition.target_application = value;
      break;
    case u't':
      definition.tab_separates_lines = true;
      break;
    case u'z':
      definition.distinct_results = true;
      break;
    default:
      break;
  }
}

// Windows-1252 bytes that happen to form valid UTF-8 would be read back as UTF-8 ("Ã©" as
// "é"); such a text is written as UTF-8 so that it reads back as it was.
std::string EncodeUnambiguously(TextView text) {
  std::string bytes = EncodeDefinitionText(text);
  if (DecodeDefinitionText(bytes) != text) bytes = ToUtf8(text);
  return bytes;
}

}  // namespace

std::string WriteDefinitionFile(const MacroDefinition& definition) {
  Text text;
  auto line = [&text](TextView key, TextView value) {
    text += key;
    text += value;
    text += kCrLf;
  };
  for (std::size_t i = 0; i < definition.constants.size(); ++i) {
    const char16_t key[] = {static_cast<char16_t>(u'A' + i), u':'};
    line(TextView(key, 2), definition.constants[i]);
  }
  for (std::size_t i = 0; i < definition.case_modes.size(); ++i) {
    const char16_t key[] = {static_cast<char16_t>(u'1' + i), u':'};
    line(TextView(key, 2), DecimalText(static_cast<std::int64_t>(definition.case_modes[i])));
  }
  line(u"I:", definition.iterator_start);
  line(u"V:", definition.skip_lines);
  line(u"S:", definition.field_separators);
  line(u"L:", definition.line_separators);
  if (definition.tab_separates_lines) line(u"T:", definition.line_separators);
  if (definition.distinct_results) line(u"Z:", u"");
  if (!definition.target_application.empty()) line(u"P:", definition.target_application);
  line(u"[Text1]", u"");
  line(u"", definition.templates[kLeadIn]);
  line(u"[Text2]", u"");
  line(u"", definition.templates[kIteration]);
  line(u"[Text3]", u"");
  line(u"", definition.templates[kLeadOut]);
  return EncodeUnambiguously(text);
}

void ReadDefinitionFile(std::string_view bytes, MacroDefinition& definition) {
  // A text editor may put a byte-order mark in front; the writer never does.
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  Text* section = nullptr;  // the header while none is open
  for (const Text& line : SplitTextLines(DecodeDefinitionText(bytes))) {
    if (IsSectionMarker(line)) {
      section = &definition.templates[SectionOf(line, section == nullptr)];
    } else if (section == nullptr) {
      ReadHeaderLine(line, definition);
    } else {
      if (!section->empty()) *section += kCrLf;
      *section += line;
    }
  }
}

}  // namespace skeda
