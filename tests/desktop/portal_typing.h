// The fixture of the tests that type through the desktop portal into Qt windows of a real
// desktop session: the session's back end with Skeda's sender above it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "portal_desktop.h"
#include "sending/keystroke_sender.h"
#include "targets.h"
#include "typing_test_support.h"

namespace skeda {

class PortalTyping : public ::testing::Test {
 protected:
  PortalTyping() { PrepareSession(desktop_); }

  // A window (a Qt one by default) made with the title, once the desktop lists it and has given
  // it the focus.
  template <typename Target = QtTarget>
  std::unique_ptr<Target> Start(const std::string& title) {
    auto target = std::make_unique<Target>(title);
    EXPECT_TRUE(desktop_.WaitForWindow(target->title())) << target->title();
    EXPECT_TRUE(AwaitShown(desktop_, target->title())) << target->title();
    return target;
  }

  // A send as the user makes it; the consent the first one asks for is given.
  bool Send(const std::string& title, const std::string& text) {
    definition_.target_application = FromUtf8(title);
    std::unique_ptr<Process> consent;
    if (!desktop_.portal.IsOpen()) consent = AllowNextSession();
    return sender_.SendToApplication(FromUtf8(text));
  }

  DesktopUnderTest desktop_;
  WatchedTyper typer_{desktop_.router};
  MacroDefinition definition_;
  ThreadSleeper sleeper_;
  ScriptedEvents events_;
  KeystrokeSender sender_{definition_, desktop_.router, typer_, sleeper_, events_};
};

}  // namespace skeda
