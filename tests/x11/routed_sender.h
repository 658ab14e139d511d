// The sender as the application builds it for an X session: the X11 back end behind the
// keystroke router, pauses that sleep, and no window events to process.
#pragma once

#include <string>

#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "no_events.h"
#include "platform/keystroke_router.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_display.h"
#include "sending/keystroke_sender.h"

namespace skeda {

struct RoutedSender {
  // Types the text (CR LF between lines) into the window with the title, in one send.
  bool Send(const std::string& title, const Text& text) {
    definition.target_application = FromUtf8(title);
    return sender.SendToApplication(text);
  }

  MacroDefinition definition;
  X11Display display;
  X11Backend x11{display};
  KeystrokeRouter router{{&x11}};
  ThreadSleeper sleeper;
  NoEvents events;
  KeystrokeSender sender{definition, router, router, sleeper, events};
};

}  // namespace skeda
