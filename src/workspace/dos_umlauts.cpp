#include "workspace/dos_umlauts.h"

namespace skeda {

Text FromDosUmlauts(TextView text) {
  // The positions of the letters in DOS code pages 437 and 850.
  static const Text kDosCharacters = FromWindows1252("\x84\x94\x81\x8E\x99\x9A\xE1");
  static constexpr TextView kLetters = u"äöüÄÖÜß";
  Text out(text);
  for (char16_t& c : out) {
    const std::size_t k = kDosCharacters.find(c);
    if (k != Text::npos) c = kLetters[k];
  }
  return out;
}

}  // namespace skeda
