// The definition file: key lines for the settings, then the three templates as sections.
#pragma once

#include <string>
#include <string_view>

#include "definitions/macro_definition.h"

namespace skeda {

// The bytes of a definition's file: every line ended by CR LF, Windows-1252 when every
// character fits, UTF-8 otherwise.
std::string WriteDefinitionFile(const MacroDefinition& definition);

// Sets the fields that the file mentions into a definition the caller has reset; lines it
// does not understand are ignored.
void ReadDefinitionFile(std::string_view bytes, MacroDefinition& definition);

}  // namespace skeda
