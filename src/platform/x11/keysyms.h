// The X keysyms that the key actions stand for.
#pragma once

#include <X11/X.h>

#include <array>

#include "base/keys.h"

namespace skeda {

// The keysym of a named key.
KeySym NamedKeySym(NamedKey key);

// The keysyms that type the character, the usual one first: a layout may carry either
// (the euro sign as EuroSign or as U+20AC). The second is NoSymbol when there is one only.
std::array<KeySym, 2> CharacterKeySyms(char32_t character);

// The lower-case letter key of an upper-case ASCII letter, else the character itself.
char32_t LetterKey(char32_t character);

}  // namespace skeda
