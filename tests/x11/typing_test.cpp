#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "definitions/macro_definition.h"
#include "platform/waiting.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_key_typer.h"
#include "platform/x11/x11_window_activator.h"
#include "sending/keystroke_sender.h"
#include "targets.h"

namespace skeda {
namespace {

// Runs a handler at the n-th event processing, as the user would act during a pause.
class ScriptedEvents final : public EventPump {
 public:
  void ProcessEvents() override {
    if (++calls_ == handler_call_ && handler_) handler_();
  }
  void RunAt(int call, std::function<void()> handler) {
    handler_call_ = call;
    handler_ = std::move(handler);
  }

 private:
  int calls_ = 0;
  int handler_call_ = 0;
  std::function<void()> handler_;
};

std::string UniqueTitle(const std::string& kind) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("Skeda ") + kind + " " + test->name();
}

// Every test leaves the keyboard as it found it: no key held, the same map.
class Typing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunShell("setxkbmap us"));
    keyboard_before_ = KeyboardDump();
    ASSERT_FALSE(keyboard_before_.empty());
  }
  void TearDown() override {
    EXPECT_FALSE(AnyKeyDown());
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
    RunShell("setxkbmap us");
  }

  // Switches the keyboard layout; targets started afterwards use it.
  void UseLayout(const std::string& layout) {
    ASSERT_TRUE(RunShell("setxkbmap " + layout));
    keyboard_before_ = KeyboardDump();
  }

  // Starts a target and waits for its window.
  template <typename Target>
  std::unique_ptr<Target> Start(const std::string& kind) {
    auto target = std::make_unique<Target>(UniqueTitle(kind));
    EXPECT_TRUE(WaitForWindow(target->title())) << target->title();
    return target;
  }

  bool Send(const std::string& title, const std::string& text) {
    definition_.target_application = FromUtf8(title);
    return sender_.SendToApplication(FromUtf8(text));
  }

  std::string keyboard_before_;
  MacroDefinition definition_;
  X11Display display_;
  X11WindowActivator activator_{display_};
  X11KeyTyper typer_{display_};
  ThreadSleeper sleeper_;
  ScriptedEvents events_;
  KeystrokeSender sender_{definition_, activator_, typer_, sleeper_, events_};
};

TEST_F(Typing, NotationArrivesInAQtWindow) {
  auto qt = Start<QtTarget>("Qt");
  ASSERT_TRUE(Send(qt->title(),
                   "abc{LEFT 2}X{END}{BS}Y~+a+(bc)d{x 3}{TAB}(+){+}{^}{%}{~}"
                   "{(}{)}{{}{}}{[}{]}\r\n^{HOME}Z{DEL}{ENTER}"));
  // Ctrl+Home goes back to the start, DEL takes the "a", Enter breaks the line there.
  const std::string expected = "Z\nXbY\nABCdxxx\t++^%~(){}[]";
  EXPECT_EQ(qt->WaitFor(expected), expected);
}

// Characters the us map lacks are lent key codes; the de map has them on its own keys,
// some behind AltGr, and has dead keys for ^ ` and ´.
TEST_F(Typing, GermanAndSymbolsArriveInBothTargetsOnBothLayouts) {
  const std::string line = "äöüÄÖÜß€ @{{}{}}{[}{]}\\|{~}{^}`´ {%}{+}<>$&";
  const std::string typed = "äöüÄÖÜß€ @{}[]\\|~^`´ %+<>$&";
  for (const char* layout : {"us", "de"}) {
    SCOPED_TRACE(layout);
    UseLayout(layout);
    auto qt = Start<QtTarget>(std::string("Qt ") + layout);
    auto terminal = Start<TerminalTarget>(std::string("Terminal ") + layout);
    ASSERT_TRUE(Send(qt->title(), line + "{ENTER}" + "\r\n" + line));
    ASSERT_TRUE(Send(terminal->title(), line + "{ENTER}"));
    EXPECT_EQ(qt->WaitFor(typed + "\n" + typed), typed + "\n" + typed);
    EXPECT_EQ(terminal->WaitFor(typed + "\n"), typed + "\n");
    EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";
  }
}

}  // namespace
}  // namespace skeda
