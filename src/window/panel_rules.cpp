/*
 * Clears the other option when one is set, and rewrites numeric text through ReadInt16.
 */
#include "window/panel_rules.h"

namespace skeda {

int OtherRunOptionValue(int changed_value, int other_value) {
  return changed_value != kUnchecked ? kUnchecked : other_value;
}

Text WholeNumberText(TextView text) {
  return DecimalText(ReadInt16(text));
}

}  // namespace skeda
