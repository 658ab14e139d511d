/*
 * Keeps the results of a run in a hash set so that repeats can be dropped.
 */
#include "conversion/distinct_list.h"

namespace skeda {

bool DistinctList::Record(TextView result) {
  if (results_.find(result) != results_.end()) return false;
  results_.emplace(result);
  return true;
}

bool IsNewResult(const MacroDefinition& definition, DistinctList& distinct_list, TextView result) {
  // The short circuit records nothing while distinct results are off.
  return !definition.distinct_results || distinct_list.Record(result);
}

}  // namespace skeda
