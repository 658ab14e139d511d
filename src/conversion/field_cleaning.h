// What happens to an input field before it replaces its code: cleaning and case modes.
#pragma once

#include "base/text.h"
#include "definitions/macro_definition.h"

namespace skeda {

// The field without an opening and then a closing double quote, and without line feeds.
Text CleanField(TextView field);
// The cleaned field as a part of the field itself when that is enough (line feeds only in
// front), else as a text put into storage. A caller that knows the field holds no line feed
// behind those in front passes false, and the field is not searched for one.
TextView CleanFieldView(TextView field, Text& storage, bool may_hold_line_feeds = true);

// The field in the case mode: Word, lower, UPPER, or unchanged for any other value.
Text ApplyCaseMode(TextView field, CaseMode mode);
// The same into storage, whose memory is kept from one field to the next; the field may be a
// part of storage.
void PutInCaseMode(TextView field, CaseMode mode, Text& storage);

// Every word begins with a capital and goes on in small letters; space, '_', '-', ',' and '.'
// end words.
Text WordCase(TextView text);

}  // namespace skeda
