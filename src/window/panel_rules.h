// Small rules of the definition panel.
#pragma once

#include "base/text.h"

namespace skeda {

// Check box values.
inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;
inline constexpr int kGreyed = 2;

// The other run option's value after one option's value changed: a set option clears it.
int OtherRunOptionValue(int changed_value, int other_value);

// A numeric box's text as it is rewritten when the box loses the focus: the whole number
// of the numeric reading, held at the nearest 16-bit limit.
Text WholeNumberText(TextView text);

}  // namespace skeda
