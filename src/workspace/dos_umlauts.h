// German letters that arrive as the characters of DOS code page bytes.
#pragma once

#include "base/text.h"

namespace skeda {

// The text with each of the seven characters that the DOS bytes of "äöüÄÖÜß" give in
// Windows-1252 replaced by its letter; the length stays.
Text FromDosUmlauts(TextView text);

}  // namespace skeda
