// A control's caption that the core sets, such as that of the "export to file" check box.
#pragma once

#include "base/text.h"

namespace skeda {

class Caption {
 public:
  Caption() = default;
  Caption(const Caption&) = delete;
  Caption& operator=(const Caption&) = delete;
  virtual ~Caption() = default;
  // Replaces the caption's text.
  virtual void Set(const Text& caption) = 0;
};

}  // namespace skeda
