// Typing into XWayland windows of a Wayland session (run under scripts/with-sway, with the
// session's layout in SWAY_XKB_LAYOUT): an xterm and a Qt window on the xcb platform.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "routed_sender.h"
#include "targets.h"

namespace skeda {
namespace {

class XWaylandTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "runs under scripts/with-sway";
    // The Qt window is an XWayland window too.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    keyboard_before_ = KeyboardDump();
    ASSERT_FALSE(keyboard_before_.empty());
    terminal_ = std::make_unique<TerminalTarget>("Skeda XWayland terminal");
    qt_ = std::make_unique<QtTarget>("Skeda XWayland Qt");
    ASSERT_TRUE(WaitForWindow(terminal_->title()));
    ASSERT_TRUE(WaitForWindow(qt_->title()));
  }
  void TearDown() override {
    EXPECT_FALSE(AnyKeyDown());
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
  }

  bool Send(const std::string& title, const std::string& text) {
    return keys_.Send(title, FromUtf8(text));
  }

  std::string keyboard_before_;
  std::unique_ptr<TerminalTarget> terminal_;
  std::unique_ptr<QtTarget> qt_;
  RoutedSender keys_;
};

// XWayland's map lacks them (under de it lacks "^", a dead key there): each is lent a key
// code, which XWayland takes only with the key types sent along.
TEST_F(XWaylandTyping, CharactersTheMapLacksArrive) {
  const std::string line = "äöüÄÖÜß€ Жж Ωλ 漢字 {^}x";
  const std::string typed = "äöüÄÖÜß€ Жж Ωλ 漢字 ^x";
  ASSERT_TRUE(Send(terminal_->title(), line + "{ENTER}\r\n" + line + "{ENTER}"));
  ASSERT_TRUE(Send(qt_->title(), line + "{ENTER}\r\n" + line));
  EXPECT_EQ(terminal_->WaitFor(typed + "\n" + typed + "\n"), typed + "\n" + typed + "\n");
  EXPECT_EQ(qt_->WaitFor(typed + "\n" + typed), typed + "\n" + typed);
}

// Shift held over several keys, right after the focus moved and in the middle of lines, with
// lent key codes between them: not one character loses its Shift. The focus moves at every
// send, and the compositor tells XWayland its keyboard's modifiers on every focus change.
TEST_F(XWaylandTyping, ShiftStaysOnEveryShiftedCharacter) {
  const std::string line = "{+}{^}{%}{~}[x] +(shift) ABC ä{(}{)}Ж \"?:<>|_ z{ENTER}";
  const std::string typed = "+^%~[x] SHIFT ABC ä()Ж \"?:<>|_ z\n";
  std::string expected;
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(Send(terminal_->title(), line + "\r\n" + line));
    ASSERT_TRUE(Send(qt_->title(), line + "\r\n" + line));
    expected += typed + typed;
  }
  EXPECT_EQ(terminal_->WaitFor(expected), expected);
  EXPECT_EQ(qt_->WaitFor(expected), expected);
}

}  // namespace
}  // namespace skeda
