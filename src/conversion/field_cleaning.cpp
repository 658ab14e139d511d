#include "conversion/field_cleaning.h"

#include <algorithm>

#include "base/text_find.h"

namespace skeda {
namespace {

bool IsWordDelimiter(char16_t c) {
  return c == u' ' || c == u'_' || c == u'-' || c == u',' || c == u'.';
}

}  // namespace

TextView CleanFieldView(TextView field, Text& storage, bool may_hold_line_feeds) {
  // The quote tests look at the field before its line feeds go.
  if (!field.empty() && field.front() == u'"') field.remove_prefix(1);
  if (!field.empty() && field.back() == u'"') field.remove_suffix(1);
  // The first field of every line but the first begins with the LF of the CR LF in front.
  while (!field.empty() && field.front() == u'\n') field.remove_prefix(1);
  if (!may_hold_line_feeds || FindUnit(field, u'\n') == TextView::npos) return field;
  storage.assign(field);
  std::erase(storage, u'\n');
  return storage;
}

Text CleanField(TextView field) {
  Text storage;
  return Text(CleanFieldView(field, storage));
}

Text ApplyCaseMode(TextView field, CaseMode mode) {
  Text storage;
  PutInCaseMode(field, mode, storage);
  return storage;
}

void PutInCaseMode(TextView field, CaseMode mode, Text& storage) {
  // ASCII is changed in place, letter by letter, as the case rules change it.
  if (IsAscii(field)) {
    storage.assign(field.data(), field.size());
    bool word_start = true;
    for (char16_t& c : storage) {
      const bool upper = mode == CaseMode::kUpper || (mode == CaseMode::kWord && word_start);
      const bool lower = mode == CaseMode::kLower || (mode == CaseMode::kWord && !word_start);
      if (upper && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
      if (lower && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
      word_start = IsWordDelimiter(c);
    }
    return;
  }
  switch (mode) {
    case CaseMode::kWord:
      storage = WordCase(field);
      break;
    case CaseMode::kLower:
      storage = ToLower(field);
      break;
    case CaseMode::kUpper:
      storage = ToUpper(field);
      break;
    default:
      storage.assign(field.data(), field.size());
  }
}

// A word is a run of characters between delimiters: its first character goes to upper case,
// the rest of it to lower case as a whole, so that rules which look at neighbours (a final
// sigma) still apply. A surrogate pair is one character.
Text WordCase(TextView text) {
  Text out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsWordDelimiter(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    const std::size_t end =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), IsWordDelimiter) -
        text.begin();
    std::size_t first = 1;
    if (IsHighSurrogate(text[i]) && i + 1 < end && IsLowSurrogate(text[i + 1])) first = 2;
    out.append(ToUpper(text.substr(i, first)));
    out.append(ToLower(text.substr(i + first, end - i - first)));
    i = end;
  }
  return out;
}

}  // namespace skeda
