// Line ends of text that crosses the system's edge: Linux text uses LF, the system CR LF.
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace skeda {

// Each LF that is not behind a CR becomes CR LF, except a LF inside a quoted cell: a cell
// (at the start, after a TAB or after a line end) that begins with '"', holds only other
// characters and doubled '""', and ends with a '"' followed by a TAB, CR, LF or the end.
Text ToSystemLineEnds(TextView text);
// The same rule on the bytes of UTF-8 or Windows-1252 text, before it is decoded: the rule looks
// only at TAB, CR, LF and '"', which both encodings hold as single bytes of their own.
std::string ToSystemLineEnds(std::string_view bytes);
// Each CR LF becomes LF.
Text ToLinuxLineEnds(TextView text);

}  // namespace skeda
