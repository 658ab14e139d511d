// The cutting of the input text into input lines.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/text.h"

namespace skeda {

class InputLines {
 public:
  // Lines end at CR LF and at every one of the separator characters, whichever comes first;
  // after a CR LF the LF begins the next line. The input must outlive the object.
  InputLines(TextView input, TextView separators);
  // Takes the next line, spaces removed at both ends; false when no input text remains.
  bool Next(TextView* line);

 private:
  // The next position of a separator at or behind the current one; npos once it is gone.
  struct Separator {
    char16_t character;
    std::size_t next;
  };
  // The position of the first CR LF at or behind `from`, or npos.
  std::size_t FindCrLf(std::size_t from) const;

  TextView input_;
  std::size_t position_ = 0;
  std::size_t next_crlf_;
  std::vector<Separator> separators_;
};

}  // namespace skeda
