// The preview of a buffer's text on its button.
#pragma once

#include "base/text.h"

namespace skeda {

// At most 10 characters of the text without its outer spaces, each CR LF shown as two spaces.
Text BufferCaption(TextView text);

}  // namespace skeda
