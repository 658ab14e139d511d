// Typing into LibreOffice Writer on GTK's Wayland back end (its gtk3 plugin) under sway, started
// once for all tests. What it received is read back from its own save and compared byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_targets.h"
#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "lent_key_codes.h"
#include "no_events.h"
#include "platform/keystroke_router.h"
#include "platform/wayland/wayland_backend.h"
#include "send_text.h"
#include "sending/keystroke_sender.h"
#include "typing_test_support.h"
#include "wayland_targets.h"

namespace skeda {
namespace {

struct Session {
  WaylandBackend backend;
  // Writer's document, and a window that takes the focus from it before each send.
  WriterTarget writer{backend};
  FootTarget other{"Skeda Writer test other window"};
};

class WaylandWriter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = new Session; }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(Installed("soffice")) << "LibreOffice Writer is installed by scripts/bootstrap";
    ASSERT_TRUE(backend().Unavailable().empty());
    // LibreOffice takes its time on the first start.
    ASSERT_TRUE(WaitForToplevel(backend(), session_->other.title()));
    ASSERT_TRUE(
        WaitForToplevelBeginning(backend(), session_->writer.title(), std::chrono::seconds(90)));
    ASSERT_TRUE(session_->writer.Clear());
  }

  static WaylandBackend& backend() { return session_->backend; }

  // The other window takes the focus, so the send gives it back to Writer, which gets the first
  // keys the moment it has it.
  bool SendAfterFocusMoved(const std::string& keys) {
    if (!router_.Activate(FromUtf8(session_->other.title()))) return false;
    router_.EndSend();
    definition_.target_application = FromUtf8(session_->writer.title());
    return sender_.SendToApplication(FromUtf8(keys));
  }

  static Session* session_;
  MacroDefinition definition_;
  KeystrokeRouter router_{{&backend()}};
  ThreadSleeper sleeper_;
  NoEvents events_;
  KeystrokeSender sender_{definition_, router_, router_, sleeper_, events_};
};

Session* WaylandWriter::session_ = nullptr;

// Line breaks stay between their lines, and characters lent key codes (accented Latin,
// Cyrillic, Greek, CJK, emoji outside the BMP) stay in their places, an emoji first of all.
TEST_F(WaylandWriter, LinesOfEveryScriptArriveExactlyRightAfterTheFocus) {
  const std::vector<std::string> lines = {
      "😀 🚀 first, an emoji the moment Writer has the focus",
      "Latin äöüÄÖÜß àéîõç ñ Å ø € £ « »",
      "Cyrillic Привет, Жёлтый; Greek Ελληνικά ΑΒΓ αβγ",
      "CJK 漢字かなカナ 한국어",
      "Emoji 😀 🚀 👍 🎉 ok",
      "TAB\t\tTAB 00 000  two spaces, xx yyy",
  };
  for (int send = 0; send < 2; ++send) {
    SCOPED_TRACE(send);
    ASSERT_TRUE(session_->writer.Clear());
    ASSERT_TRUE(SendAfterFocusMoved(SendText(lines))) << ToUtf8(sender_.FailureReason());
    EXPECT_EQ(session_->writer.WaitFor(Joined(lines)), Joined(lines));
  }
}

// Short sends, each right after the focus came back, that begin with an emoji, a letter, a
// character lent a key code and a line break.
TEST_F(WaylandWriter, ShortSendsRightAfterTheFocusArriveWhole) {
  std::string expected;
  for (const std::string first : {"🎉", "x", "ж", "\n"}) {
    ASSERT_TRUE(SendAfterFocusMoved(Notation(first + "a👍\n"))) << ToUtf8(sender_.FailureReason());
    expected += first + "a👍\n";
  }
  EXPECT_EQ(session_->writer.WaitFor(expected), expected);
}

// More distinct characters than one keymap holds: the line is typed with one map after
// another, and Writer reads every key with the map it was typed with.
TEST_F(WaylandWriter, ALineWithMoreCharactersThanAKeymapHoldsArrivesExactly) {
  Text line;
  for (char16_t c = u'一'; c < u'一' + 300; ++c) line.push_back(c);
  ASSERT_TRUE(SendAfterFocusMoved(ToUtf8(line) + "{ENTER}")) << ToUtf8(sender_.FailureReason());
  EXPECT_EQ(session_->writer.WaitFor(ToUtf8(line) + "\n"), ToUtf8(line) + "\n");
}

// Every key code a keymap lends types its character in Writer.
TEST_F(WaylandWriter, EveryLentKeyCodeTypes) {
  const Text line = OneCharacterPerLentCode();
  ASSERT_TRUE(SendAfterFocusMoved(ToUtf8(line))) << ToUtf8(sender_.FailureReason());
  std::string received = session_->writer.WaitFor(ToUtf8(line));
  std::string codes;
  for (std::uint32_t code : CodesThatDidNotType(line, received)) {
    codes += " " + std::to_string(code);
  }
  EXPECT_EQ(codes, "") << "Writer did not type from these codes";
}

}  // namespace
}  // namespace skeda
