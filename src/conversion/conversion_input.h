// The input text of a run, with what it says about the TABs inside it.
#pragma once

#include <utility>

#include "base/text.h"

namespace skeda {

struct ConversionInput {
  // A plain text converts to an input whose TABs all cut fields.
  ConversionInput(Text input = {}, char16_t tab_in_cell = 0)
      : text(std::move(input)), cell_tab(tab_in_cell) {}

  Text text;
  // The character that stands in the text for a TAB inside a table cell, so that only the TABs
  // between cells cut fields; 0 when there is none.
  char16_t cell_tab;
};

}  // namespace skeda
