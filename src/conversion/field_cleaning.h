// What happens to an input field before it replaces its code: cleaning and case modes.
#pragma once

#include "definitions/macro_definition.h"
#include "platform/text.h"

namespace skeda {

// The field without an opening and then a closing double quote, and without line feeds.
Text CleanField(TextView field);
// Puts the cleaned field into out, reusing its storage.
void AssignCleanField(TextView field, Text& out);

// The field in the case mode: Word, lower, UPPER, or unchanged for any other value.
Text ApplyCaseMode(TextView field, CaseMode mode);

// Every word begins with a capital and goes on in small letters; space, '_', '-', ',' and '.'
// end words.
Text WordCase(TextView text);

}  // namespace skeda
