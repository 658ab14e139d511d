// The record of one macro definition: templates, constants and settings.
#pragma once

#include <array>
#include <cstdint>

#include "base/text.h"

namespace skeda {

// How an input field is changed before it replaces its code; also the list entry's position.
enum class CaseMode : std::int16_t { kDont = 0, kWord = 1, kLower = 2, kUpper = 3 };

// Template indexes as the expansion takes them.
enum TemplateIndex : int { kLeadIn = 0, kIteration = 1, kLeadOut = 2 };

struct MacroDefinition {
  std::array<Text, 7> constants;         // A..G
  std::array<CaseMode, 7> case_modes{};  // fields 1..7
  Text iterator_start = u"1";
  Text skip_lines = u"0";
  Text field_separators;
  Text line_separators;
  bool tab_separates_lines = false;
  bool distinct_results = false;
  Text target_application;
  std::array<Text, 3> templates;  // lead-in, iteration, lead-out

  // Sets every field to its reset value.
  void Reset() { *this = MacroDefinition{}; }

  bool operator==(const MacroDefinition&) const = default;
};

}  // namespace skeda
