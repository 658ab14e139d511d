// The state of one conversion run and the two run options.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/export_writer.h"

namespace skeda {

struct ConversionState {
  // The value of $I. 64 bits, so that it counts on past 32767.
  std::int64_t iterator = 0;
  // Input lines still to be skipped.
  std::int16_t skip_remaining = 0;
  // The open export file, or none: then results go to the output box. Not owned.
  ExportWriter* export_handle = nullptr;
  // The character that stands in the input for a TAB inside a table cell, or 0.
  char16_t cell_tab = 0;
};

// The check boxes "export to file" and "directly"; the window keeps them exclusive.
struct RunOptions {
  bool export_to_file = false;
  bool send_directly = false;
};

}  // namespace skeda
