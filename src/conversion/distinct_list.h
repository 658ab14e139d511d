// The results emitted in the current run while "Distinct results" is set.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>

#include "base/text.h"
#include "definitions/macro_definition.h"

namespace skeda {

class DistinctList {
 public:
  // Forgets every result.
  void Clear() { results_.clear(); }
  // Records the result; false when an equal one (exact, case-sensitive) is there already.
  bool Record(TextView result);
  // How many results are recorded.
  std::size_t size() const { return results_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
  };
  std::unordered_set<Text, Hash, std::equal_to<>> results_;
};

// True when the result is to be emitted: always without "Distinct results", else only when
// it is new, and then it is recorded.
bool IsNewResult(const MacroDefinition& definition, DistinctList& distinct_list, TextView result);

}  // namespace skeda
