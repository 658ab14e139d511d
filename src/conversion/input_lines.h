// The cutting of the input text into input lines.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text.h"

namespace skeda {

// The input text of a run in blocks, so that a long input need not be held whole.
class InputSource {
 public:
  InputSource() = default;
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;
  virtual ~InputSource() = default;
  // The next block, valid until the next call; false when the text has ended. Every block but
  // the last ends with the CR of a CR LF, whose LF begins the next block; *continues tells
  // whether a block follows.
  virtual bool NextBlock(TextView* block, bool* continues) = 0;
  // The character that stands in the text for a TAB inside a table cell, or 0; known once the
  // first block is taken.
  virtual char16_t CellTab() const { return 0; }
};

class InputLines {
 public:
  // Lines end at CR LF and at every one of the separator characters, whichever comes first;
  // after a CR LF the LF begins the next line. The input must outlive the object.
  InputLines(TextView input, TextView separators);
  // The same over the blocks of a source; the lines are those of the whole text.
  InputLines(InputSource& source, TextView separators);
  // Takes the next line, spaces removed at both ends; false when no input text remains.
  bool Next(TextView* line);

 private:
  // The next position of a separator at or behind the current one; npos once it is gone.
  struct Separator {
    char16_t character;
    std::size_t next;
  };
  explicit InputLines(TextView separators);
  // Starts on a block of the text.
  void Begin(TextView input, bool continues);
  // The position of the first CR LF at or behind `from`, or npos.
  std::size_t FindCrLf(std::size_t from) const;

  InputSource* source_ = nullptr;
  TextView input_;
  // True when the text goes on behind input_, with the LF of the CR that ends it.
  bool continues_ = false;
  std::size_t position_ = 0;
  std::size_t next_crlf_ = TextView::npos;
  std::vector<Separator> separators_;
};

}  // namespace skeda
