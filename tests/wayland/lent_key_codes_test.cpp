// Every key code a Wayland keymap lends types its character in the toolkits and programs users
// type into: GTK 3 and GTK 4 text views, a Qt text box and a Firefox textarea, all on Wayland.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "gtk_targets.h"
#include "lent_key_codes.h"
#include "no_events.h"
#include "platform/keystroke_router.h"
#include "platform/wayland/wayland_backend.h"
#include "sending/keystroke_sender.h"
#include "typing_test_support.h"
#include "wait_until.h"
#include "wayland_targets.h"

namespace skeda {
namespace {

class LentKeyCodes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(backend_.Unavailable().empty()); }

  bool Send(const std::string& title, const Text& keys) {
    definition_.target_application = FromUtf8(title);
    return sender_.SendToApplication(keys);
  }

  // Sends the line that types from every lent code into the window, which has just opened, and
  // expects each of its characters back. A window whose first keys may come before it is ready
  // gets a first word until it answers, which the line then takes back.
  void ExpectEveryCodeTypes(TypingTarget& target, const std::string& title,
                            bool word_first = false) {
    ASSERT_TRUE(WaitForToplevel(backend_, title, std::chrono::seconds(60))) << title;
    ASSERT_TRUE(WaitForSwayFocus(title, std::chrono::seconds(60))) << title;
    if (word_first) {
      ASSERT_TRUE(WaitUntil(
          [&] {
            return Send(title, u"ready") &&
                   target.WaitFor("ready", std::chrono::seconds(2)) == "ready";
          },
          std::chrono::seconds(20)));
    }
    const Text line = OneCharacterPerLentCode();
    ASSERT_TRUE(Send(title, (word_first ? u"{BS 5}" : u"") + line))
        << ToUtf8(sender_.FailureReason());
    std::string received = target.WaitFor(ToUtf8(line));
    std::string codes;
    for (std::uint32_t code : CodesThatDidNotType(line, received)) {
      codes += " " + std::to_string(code);
    }
    EXPECT_EQ(codes, "") << title << " did not type from these codes";
  }

  MacroDefinition definition_;
  WaylandBackend backend_;
  KeystrokeRouter router_{{&backend_}};
  ThreadSleeper sleeper_;
  NoEvents events_;
  KeystrokeSender sender_{definition_, router_, router_, sleeper_, events_};
};

TEST_F(LentKeyCodes, EveryOneTypesInGtk3) {
  GtkTarget gtk(UniqueTitle("GTK 3"));
  ExpectEveryCodeTypes(gtk, gtk.title());
}

TEST_F(LentKeyCodes, EveryOneTypesInGtk4) {
  Gtk4Target gtk(UniqueTitle("GTK 4"));
  ExpectEveryCodeTypes(gtk, gtk.title());
}

TEST_F(LentKeyCodes, EveryOneTypesInQt) {
  QtWaylandTarget qt(UniqueTitle("Qt"));
  ExpectEveryCodeTypes(qt, qt.title());
}

TEST_F(LentKeyCodes, EveryOneTypesInFirefox) {
  // Firefox shows its window before the page has focused the textarea.
  FirefoxTarget firefox(UniqueTitle("Firefox"));
  ExpectEveryCodeTypes(firefox, firefox.title(), true);
}

}  // namespace
}  // namespace skeda
