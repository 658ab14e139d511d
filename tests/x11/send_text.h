// Key lines that type a text exactly, for the tests that read a program's text back.
#pragma once

#include <string>
#include <vector>

namespace skeda {

// The key notation that types the text: the characters the notation takes for itself in
// braces, TAB and line breaks as their keys.
inline std::string Notation(const std::string& text) {
  std::string keys;
  for (char c : text) {
    if (c == '\t') {
      keys += "{TAB}";
    } else if (c == '\n') {
      keys += "{ENTER}";
    } else if (std::string("+^%~(){}[]").find(c) != std::string::npos) {
      keys += std::string("{") + c + "}";
    } else {
      keys += c;
    }
  }
  return keys;
}

// One key line for each line of the text, every line ended by Enter, in one send.
inline std::string SendText(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) {
    if (!keys.empty()) keys += "\r\n";
    keys += Notation(line + "\n");
  }
  return keys;
}

// The lines, each ended by LF.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The cells with the separator between them.
inline std::string Joined(const std::vector<std::string>& cells, const std::string& separator) {
  std::string text;
  for (const std::string& cell : cells) text += (text.empty() ? "" : separator) + cell;
  return text;
}

}  // namespace skeda
