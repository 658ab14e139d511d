// The sender's connection to the X server breaks while a line is typed: the process goes on,
// the send ends with false, and a server that lives on keeps no key pressed and no key lent.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/waiting.h"
#include "definitions/macro_definition.h"
#include "no_events.h"
#include "platform/keystroke_router.h"
#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_display.h"
#include "sending/keystroke_sender.h"
#include "targets.h"
#include "wait_until.h"

// Last: Xlib defines None, which gtest uses as a name.
#include <X11/Xlib.h>

namespace skeda {
namespace {

// Shift held over a long run of keys, with a character the us map lacks at both ends: while
// it is typed, a modifier is down and a key code is lent.
constexpr char16_t kLongLine[] = u"+(€{a 30000}{b 30000}{c 30000}€)";

// A private X server without a window manager, named by DISPLAY during the test, with a
// terminal to type into.
class LostConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ok());
    const char* display = getenv("DISPLAY");
    main_display_ = display != nullptr ? display : "";
    setenv("DISPLAY", server_.name().c_str(), 1);
    terminal_ = std::make_unique<TerminalTarget>("Skeda lost connection");
    ASSERT_TRUE(WaitForWindow(terminal_->title()));
    keyboard_before_ = KeyboardDump();
    ASSERT_FALSE(keyboard_before_.empty());
    definition_.target_application = FromUtf8(terminal_->title());
  }
  void TearDown() override {
    terminal_.reset();
    setenv("DISPLAY", main_display_.c_str(), 1);
  }

  // Sends the text; `cut` runs on another thread once keys of a line have arrived while the
  // line is still being typed.
  bool SendAndCut(const Text& text, const std::function<void()>& cut) {
    std::atomic<bool> cut_mid_line{false};
    std::thread cutter([&] {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while ((!typer_.typing() || terminal_->Received().size() < 100) &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      cut();
      cut_mid_line = typer_.typing();
    });
    bool sent = sender_.SendToApplication(text);
    cutter.join();
    EXPECT_TRUE(cut_mid_line) << "the line was typed before the connection broke";
    return sent;
  }

  BareServer server_;
  std::string main_display_;
  std::unique_ptr<TerminalTarget> terminal_;
  std::string keyboard_before_;
  MacroDefinition definition_;
  X11Display display_;
  X11Backend x11_{display_};
  KeystrokeRouter router_{{&x11_}};
  WatchedTyper typer_{router_};
  ThreadSleeper sleeper_;
  NoEvents events_;
  KeystrokeSender sender_{definition_, router_, typer_, sleeper_, events_};
};

TEST_F(LostConnection, ServerKilledWhileTypingEndsTheSendAndLaterSendsFail) {
  EXPECT_FALSE(SendAndCut(u"first\r\n" + Text(kLongLine) + u"\r\nlast", [&] { server_.Kill(); }));
  EXPECT_EQ(terminal_->Received().substr(0, 5), "first");
  EXPECT_EQ(terminal_->Received().find("last"), std::string::npos);
  EXPECT_NE(ToUtf8(sender_.FailureReason()).find("The connection to the X server broke after "),
            std::string::npos)
      << ToUtf8(sender_.FailureReason());
  EXPECT_FALSE(sender_.SendToApplication(u"again"));
  EXPECT_FALSE(router_.Type(ParseKeyLine(u"again").actions));
}

// The server lives on: what the cut line held and lent is given back over a new connection,
// the send ends with that line, and the next send types again.
TEST_F(LostConnection, ConnectionClosedWhileTypingLeavesTheKeyboardAsBefore) {
  Display* connection = display_.Get();
  ASSERT_NE(connection, nullptr);
  const int socket = ConnectionNumber(connection);
  EXPECT_FALSE(SendAndCut(Text(kLongLine) + u"\r\nlast", [&] { shutdown(socket, SHUT_RDWR); }));
  EXPECT_FALSE(AnyKeyDown());
  EXPECT_TRUE(KeyboardDump() == keyboard_before_) << "the keyboard map changed";

  EXPECT_TRUE(sender_.SendToApplication(u"{ENTER}again"));
  // Whatever else arrives comes before the keys of this send.
  std::string received;
  EXPECT_TRUE(WaitUntil([&] {
    received = terminal_->Received();
    return received.ends_with("\nagain");
  })) << received;
  EXPECT_EQ(received.find("last"), std::string::npos);
}

}  // namespace
}  // namespace skeda
