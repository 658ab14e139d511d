/*
 * Steps through UTF-16 text one code unit at a time, treating CR LF as one display position and
 * every other unit as one. Positions and offsets are therefore converted by counting, without
 * building the shown text.
 */
#include "window/display_text.h"

namespace skeda {

Text ToDisplayText(TextView text) {
  Text shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      shown.push_back(u'\n');
      ++i;
    } else if (c == u'\r') {
      shown.push_back(kCrPicture);
    } else if (c == u'\n') {
      shown.push_back(kLfPicture);
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

Text FromDisplayText(TextView shown) {
  Text text;
  text.reserve(shown.size());
  for (char16_t c : shown) {
    if (c == u'\n' || c == u'\u2029') {
      text.append(u"\r\n");
    } else {
      text.push_back(c);
    }
  }
  return text;
}

std::size_t DisplayPosition(TextView text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t position = 0;
  for (std::size_t i = 0; i < offset; ++i, ++position) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      // Stopping here leaves the pair uncounted: in "a\r\nb" offsets 1 and 2 both give position 1,
      // while offset 3 gives 2.
      if (i + 1 == offset) break;
      ++i;
    }
  }
  return position;
}

std::size_t TextOffset(TextView text, std::size_t display_position) {
  std::size_t i = 0;
  // A position past the end yields text.size().
  for (std::size_t position = 0; position < display_position && i < text.size(); ++position) {
    const bool pair = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    i += pair ? 2 : 1;
  }
  return i;
}

}  // namespace skeda
