#include "sending/keystroke_sender.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sending/now_command.h"

namespace skeda {
namespace {

using Log = std::vector<std::string>;

// Activation succeeds for the one window that exists, titled "Editor".
class RecordingActivator final : public WindowActivator {
 public:
  explicit RecordingActivator(Log& log) : log_(log) {}
  bool Activate(TextView title) override {
    log_.push_back("activate " + ToUtf8(title));
    return !title.empty() && TextView(u"Editor").starts_with(title);
  }
  Text FailureReason() const override { return reason; }
  void EndSend() override { ++ends; }

  Text reason;  // what the desktop says of a failed activation
  int ends = 0;

 private:
  Log& log_;
};

class RecordingKeys final : public KeyExecutor {
 public:
  explicit RecordingKeys(Log& log) : log_(log) {}
  Text Untypable(const std::vector<std::vector<KeyAction>>& lines) override {
    for (const auto& line : lines) checked.push_back(DescribeKeyActions(line));
    return untypable;
  }
  bool Type(const std::vector<KeyAction>& actions) override {
    log_.push_back("type " + DescribeKeyActions(actions));
    return --lines_before_cut != 0;
  }
  Text FailureReason() const override { return cut_reason; }

  int lines_before_cut = -1;         // the line that is cut short, counted from 1; none below
  Text cut_reason;                   // what the desktop says of a line it cut short
  Text untypable;                    // what the desktop says of characters it would drop
  std::vector<std::string> checked;  // the lines asked about

 private:
  Log& log_;
};

class RecordingSleeper final : public Sleeper {
 public:
  explicit RecordingSleeper(Log& log) : log_(log) {}
  void Sleep(std::chrono::milliseconds time) override {
    log_.push_back("sleep " + std::to_string(time.count()));
  }

 private:
  Log& log_;
};

// Runs the handler of the n-th event processing, as a click in the window would.
class RecordingEvents final : public EventPump {
 public:
  explicit RecordingEvents(Log& log) : log_(log) {}
  void ProcessEvents() override {
    log_.push_back("events");
    ++calls_;
    if (calls_ == handler_call_ && handler_) handler_();
  }
  // The call counts from now: 1 is the next one.
  void RunAt(int call, std::function<void()> handler) {
    handler_call_ = calls_ + call;
    handler_ = std::move(handler);
  }

 private:
  Log& log_;
  int calls_ = 0;
  int handler_call_ = 0;
  std::function<void()> handler_;
};

class RecordingMessages final : public MessageBox {
 public:
  explicit RecordingMessages(Log& log) : log_(log) {}
  void Show(const Text& message) override { log_.push_back("message " + ToUtf8(message)); }

 private:
  Log& log_;
};

struct SenderFixture : ::testing::Test {
  SenderFixture() { definition.target_application = u"Edi"; }

  Log log;
  MacroDefinition definition;
  RecordingActivator activator{log};
  RecordingKeys keys{log};
  RecordingSleeper sleeper{log};
  RecordingEvents events{log};
  RecordingMessages messages{log};
  KeystrokeSender sender{definition, activator, keys, sleeper, events};
};

TEST_F(SenderFixture, TextsGiveTheirCalls) {
  struct Case {
    Text text;
    Log calls;
    bool result = true;
  };
  const Case cases[] = {
      // No Enter between lines; the window is activated anew for every key line.
      {u"a\r\n@wait@\r\nb",
       {"activate Edi", "type 'a'", "events", "sleep 100", "events", "activate Edi", "type 'b'",
        "events"}},
      {u"a\r\nb", {"activate Edi", "type 'a'", "activate Edi", "type 'b'", "events"}},
      {u"a\r\n", {"activate Edi", "type 'a'", "events"}},
      {u"a\rb\nc", {"activate Edi", "type 'a' '\r' 'b' '\n' 'c'", "events"}},
      {u"", {"events"}},
      {u"\r\n\r\n", {"events"}},
      {u"\r\n\r\na", {"activate Edi", "type 'a'", "events"}},
      // Pause lengths: the number between "@wait" and "@", blanks around allowed.
      {u"@wait250@", {"events", "sleep 250", "events", "events"}},
      {u"@wait 250 @", {"events", "sleep 250", "events", "events"}},
      {u"@wait2.5@\r\n@wait3.5@",
       {"events", "sleep 2", "events", "events", "sleep 4", "events", "events"}},
      {u"@wait20000@", {"events", "sleep 10000", "events", "events"}},
      {u"@wait-5@", {"events", "sleep 0", "events", "events"}},
      // A number that does not convert keeps the pause length of the previous pause line.
      {u"@wait99999@", {"events", "sleep 0", "events", "events"}},
      {u"@wait300@\r\n@wait99999@\r\n@waitx@\r\n@waiting@",
       {"events", "sleep 300", "events", "events", "sleep 300", "events", "events", "sleep 300",
        "events", "events", "sleep 300", "events", "events"}},
      {u"@wait300@\r\n@wait@\r\n@waitx@",
       {"events", "sleep 300", "events", "events", "sleep 100", "events", "events", "sleep 100",
        "events", "events"}},
      // Numbers out of the 16-bit range, an exponent, and more digits than any number type
      // holds: out of range keeps the previous length, in range is taken.
      {u"@wait300@\r\n@wait40000@\r\n@wait-40000@\r\n@wait1e9@\r\n@wait" + Text(100000, u'9') +
           u"@",
       {"events", "sleep 300", "events", "events", "sleep 300", "events", "events", "sleep 300",
        "events", "events", "sleep 300", "events", "events", "sleep 300", "events", "events"}},
      {u"@wait1e3@", {"events", "sleep 1000", "events", "events"}},
      {u"@wait" + Text(100000, u'0') + u"7@", {"events", "sleep 7", "events", "events"}},
      // Not pause lines: they are typed.
      {u"@WAIT5@", {"activate Edi", "type '@' 'W' 'A' 'I' 'T' '5' '@'", "events"}},
      {u"@wait5", {"activate Edi", "type '@' 'w' 'a' 'i' 't' '5'", "events"}},
      {u" @wait5@", {"activate Edi", "type ' ' '@' 'w' 'a' 'i' 't' '5' '@'", "events"}},
      // Key notation reaches the executor as a plan.
      {u"+a{LEFT 3}(+){ENTER}", {"activate Edi", "type Shift+'a' LEFT*3 '+' ENTER", "events"}},
      // A line that is no valid notation is skipped; the send goes on and succeeds.
      {u"a{\r\nb", {"activate Edi", "activate Edi", "type 'b'", "events"}},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(sender.SendToApplication(c.text), c.result) << ToUtf8(c.text);
    EXPECT_EQ(log, c.calls) << ToUtf8(c.text);
    EXPECT_FALSE(sender.CancelRequested());
  }
}

TEST_F(SenderFixture, NoMatchingWindowStopsAtTheFirstKeyLine) {
  definition.target_application = u"Nothing";
  EXPECT_FALSE(sender.SendToApplication(u"@wait5@\r\na\r\nb"));
  EXPECT_EQ(log, (Log{"events", "sleep 5", "events", "activate Nothing", "events"}));

  definition.target_application.clear();
  log.clear();
  EXPECT_FALSE(sender.SendToApplication(u"a"));
  EXPECT_EQ(log, (Log{"activate ", "events"}));
}

// A cancel requested at each event processing of a send, and one left over from before it:
// the line in progress is finished, nothing after it is handled, and the flag is cleared,
// except for a request taken at the very end, which stays for the next send.
TEST_F(SenderFixture, CancelAtEveryPointOfASend) {
  const Text text = u"a\r\n@wait5@\r\n\r\nb\r\n@wait@\r\nc";
  const Log to_first_pause = {"activate Edi", "type 'a'", "events", "sleep 5", "events"};
  const Log to_second_pause = {"activate Edi", "type 'a'", "events", "sleep 5",   "events",
                               "activate Edi", "type 'b'", "events", "sleep 100", "events"};
  Log everything = to_second_pause;
  everything.insert(everything.end(), {"activate Edi", "type 'c'", "events"});
  auto then_end = [](Log calls) {
    calls.push_back("events");
    return calls;
  };
  struct Case {
    Text text;
    int cancel_at;  // the event processing that requests it; 0 before the send
    Log calls;
    bool result;
    bool still_requested;
  };
  const Case cases[] = {
      {text, 0, {"activate Edi", "type 'a'", "events"}, false, false},
      {u"\r\na", 0, {"events"}, false, false},
      {text, 1, then_end(to_first_pause), false, false},
      {text, 2, then_end(to_first_pause), false, false},
      {text, 3, then_end(to_second_pause), false, false},
      {text, 4, then_end(to_second_pause), false, false},
      {text, 5, everything, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.text) << " / cancel at " << c.cancel_at);
    log.clear();
    if (c.cancel_at == 0) {
      sender.Command9GotFocus();
    } else {
      events.RunAt(c.cancel_at, [this] { sender.Command9GotFocus(); });
    }
    EXPECT_EQ(sender.SendToApplication(c.text), c.result);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(sender.CancelRequested(), c.still_requested);
    // The request taken at the end stops the next send after its first line.
    if (sender.CancelRequested()) {
      EXPECT_FALSE(sender.SendToApplication(u"x\r\ny"));
    }
  }
}

TEST_F(SenderFixture, CancelDuringAPauseStopsAfterThePauseLine) {
  events.RunAt(1, [this] { sender.Command9GotFocus(); });
  EXPECT_FALSE(sender.SendToApplication(u"a\r\n@wait50@\r\nb"));
  EXPECT_EQ(log, (Log{"activate Edi", "type 'a'", "events", "sleep 50", "events", "events"}));
  EXPECT_FALSE(sender.CancelRequested());
}

TEST_F(SenderFixture, CancelSeenAtTheEndStaysForTheNextSend) {
  events.RunAt(1, [this] { sender.Command9GotFocus(); });
  EXPECT_TRUE(sender.SendToApplication(u"a"));
  EXPECT_TRUE(sender.CancelRequested());

  log.clear();
  EXPECT_FALSE(sender.SendToApplication(u"b\r\nc"));
  EXPECT_EQ(log, (Log{"activate Edi", "type 'b'", "events"}));
  EXPECT_FALSE(sender.CancelRequested());
}

TEST_F(SenderFixture, TitleIsReadAnewForEveryKeyLine) {
  events.RunAt(1, [this] { definition.target_application = u"Editor"; });
  EXPECT_TRUE(sender.SendToApplication(u"a\r\n@wait1@\r\nb"));
  EXPECT_EQ(log[0], "activate Edi");
  EXPECT_EQ(log[5], "activate Editor");
}

TEST_F(SenderFixture, NowTypesTheOutputBoxAndSaysWhenItCannot) {
  struct Case {
    Text title;
    Text output;
    Log calls;
  };
  const Case cases[] = {
      {u"Edi", u"a", {"activate Edi", "type 'a'", "events"}},
      {u"Edi", u"", {"events"}},
      {u"", u"a", {"activate ", "events", "message can't send"}},
      {u"", u"", {"events", "message can't send"}},
      {u"Nothing", u"a\r\nb", {"activate Nothing", "events", "message can't send"}},
  };
  for (const Case& c : cases) {
    log.clear();
    definition.target_application = c.title;
    InMemoryTextBox output_box;
    output_box.SetText(c.output);
    Command3Click(sender, definition, output_box, messages);
    EXPECT_EQ(log, c.calls) << ToUtf8(c.title) << " / " << ToUtf8(c.output);
    EXPECT_EQ(output_box.GetText(), c.output);
  }
}

TEST_F(SenderFixture, EverySendEndsOnceNestedOnesIncluded) {
  EXPECT_TRUE(sender.SendToApplication(u"a"));
  EXPECT_EQ(activator.ends, 1);
  definition.target_application = u"Nothing";
  EXPECT_FALSE(sender.SendToApplication(u"a"));
  EXPECT_EQ(activator.ends, 2);
  // A send started from the events of another ends with the outer one.
  definition.target_application = u"Edi";
  events.RunAt(1, [this] { sender.SendToApplication(u"b"); });
  EXPECT_TRUE(sender.SendToApplication(u"@wait1@\r\na"));
  EXPECT_EQ(activator.ends, 3);
}

TEST_F(SenderFixture, TheDesktopsReasonIsPartOfTheMessage) {
  definition.target_application = u"Nothing";
  activator.reason = u"this desktop lets no program type into its windows";
  InMemoryTextBox output_box;
  output_box.SetText(u"a");
  Command3Click(sender, definition, output_box, messages);
  EXPECT_EQ(log.back(), "message can't send: this desktop lets no program type into its windows");
  EXPECT_EQ(ToUtf8(sender.FailureReason()), "this desktop lets no program type into its windows");

  // The next send that goes through forgets the reason.
  definition.target_application = u"Edi";
  EXPECT_TRUE(sender.SendToApplication(u"a"));
  EXPECT_TRUE(sender.FailureReason().empty());
}

// A line the desktop typed only in part is no success: the send stops after it, and "&now" says
// what cut it short, in the desktop's words where it has any.
TEST_F(SenderFixture, ALineCutShortStopsTheSendWithTheReason) {
  const char kLost[] =
      "The target window lost the keyboard focus after 31 of the line's 40 keys, so the rest was "
      "not typed.";
  struct Case {
    Text reason;
    std::string message;
  };
  const Case cases[] = {
      {FromUtf8(kLost), std::string("message can't send: ") + kLost},
      {u"", "message can't send: A line could not be typed whole, so the send stopped there."},
  };
  for (const Case& c : cases) {
    log.clear();
    keys.lines_before_cut = 2;
    keys.cut_reason = c.reason;
    InMemoryTextBox output_box;
    output_box.SetText(u"a\r\n@wait1@\r\nb\r\nc");
    Command3Click(sender, definition, output_box, messages);
    EXPECT_EQ(log, (Log{"activate Edi", "type 'a'", "events", "sleep 1", "events", "activate Edi",
                        "type 'b'", "events", c.message}));
  }
  // An invalid line is no cut: it is skipped, and the send goes on.
  keys.lines_before_cut = -1;
  EXPECT_TRUE(sender.SendToApplication(u"{\r\nb"));
  EXPECT_TRUE(sender.FailureReason().empty());
}

TEST_F(SenderFixture, UntypableCharactersStopTheSendBeforeAnyKey) {
  keys.untypable = u"the layout has no key for ä";
  EXPECT_FALSE(sender.SendToApplication(u"@wait5@\r\na\r\n\r\n@wait@\r\n{\r\nä"));
  // Pauses before the first key line still pause; the lines checked are every valid key line.
  EXPECT_EQ(log, (Log{"events", "sleep 5", "events", "activate Edi", "events"}));
  EXPECT_EQ(keys.checked, (std::vector<std::string>{"'a'", "'ä'"}));
  EXPECT_EQ(ToUtf8(sender.FailureReason()), "the layout has no key for ä");

  // Only the first key line of a send asks.
  keys.untypable.clear();
  keys.checked.clear();
  EXPECT_TRUE(sender.SendToApplication(u"a\r\nb"));
  EXPECT_EQ(keys.checked, (std::vector<std::string>{"'a'", "'b'"}));
}

TEST_F(SenderFixture, NowIsIgnoredWhileASendRuns) {
  InMemoryTextBox output_box;
  output_box.SetText(u"x");
  events.RunAt(1, [&] { Command3Click(sender, definition, output_box, messages); });
  EXPECT_TRUE(sender.SendToApplication(u"@wait1@\r\na"));
  EXPECT_EQ(log, (Log{"events", "sleep 1", "events", "activate Edi", "type 'a'", "events"}));
  EXPECT_FALSE(sender.Sending());
}

}  // namespace
}  // namespace skeda
