#include "platform/keystroke_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeda {
namespace {

using Log = std::vector<std::string>;

// A back end with a fixed set of windows; it logs what it is asked to do.
class FakeBackend final : public KeystrokeBackend {
 public:
  FakeBackend(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  Text Unavailable() override { return unavailable; }
  std::vector<Window> Windows() override { return windows; }
  bool Exists(std::uint64_t id) override {
    for (const Window& window : windows) {
      if (window.id == id) return true;
    }
    return false;
  }
  bool Activate(std::uint64_t id) override {
    log_.push_back(name_ + " activate " + std::to_string(id));
    return activates;
  }
  Text Untypable(const std::vector<std::vector<KeyAction>>&) override { return untypable; }
  bool Type(const std::vector<KeyAction>& actions) override {
    log_.push_back(name_ + " type " + DescribeKeyActions(actions));
    return types;
  }
  Text FailureReason() const override { return failure; }
  void EndSend() override { log_.push_back(name_ + " end"); }
  void AwaitFocus(TextView title) override { awaited.push_back(ToUtf8(title)); }

  std::vector<Window> windows;
  Text unavailable;
  Text untypable;
  Text failure;
  bool activates = true;
  bool types = true;
  std::vector<std::string> awaited;  // titles of windows the other back ends raised

 private:
  std::string name_;
  Log& log_;
};

struct RouterFixture : ::testing::Test {
  Log log;
  FakeBackend wayland{"wayland", log};
  FakeBackend x11{"x11", log};
  KeystrokeRouter router{{&wayland, &x11}};
};

TEST_F(RouterFixture, TitleRuleOverEveryBackEnd) {
  wayland.windows = {{1, u"Editor - notes"}, {2, u"Terminal"}};
  x11.windows = {{7, u"Editor"}, {8, u"Term"}, {9, u"Editor - notes"}};
  struct Case {
    Text title;
    std::string activated;  // empty when none
  };
  const Case cases[] = {
      {u"Editor", "x11 activate 7"},              // exact beats an earlier back end's prefix
      {u"Term", "x11 activate 8"},                // exact in a later back end
      {u"Editor - notes", "wayland activate 1"},  // exact in both: the preferred back end
      {u"Edi", "wayland activate 1"},             // prefix: the preferred back end, topmost first
      {u"Terminal", "wayland activate 2"},
      {u"editor", ""},  // case counts
      {u"Nothing", ""},
      {u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.title));
    log.clear();
    EXPECT_EQ(router.Activate(c.title), !c.activated.empty());
    EXPECT_EQ(log, c.activated.empty() ? Log{} : Log{c.activated});
    EXPECT_TRUE(router.FailureReason().empty());
    router.EndSend();
  }
}

TEST_F(RouterFixture, TypingGoesToTheBackEndThatActivated) {
  x11.windows = {{7, u"Editor"}};
  ASSERT_TRUE(router.Activate(u"Edi"));
  EXPECT_TRUE(router.Type(ParseKeyLine(u"a").actions));
  EXPECT_EQ(log, (Log{"x11 activate 7", "x11 type 'a'"}));
  // The other back end waits for its own server to focus a window of the full title, if any.
  EXPECT_EQ(wayland.awaited, (std::vector<std::string>{"Editor"}));
  EXPECT_TRUE(x11.awaited.empty());
  // Nothing activated, nothing typed.
  EXPECT_FALSE(router.Activate(u"Nothing"));
  EXPECT_FALSE(router.Type(ParseKeyLine(u"b").actions));
}

TEST_F(RouterFixture, TheTargetOfASendKeepsItsKeysWhenItsTitleChanges) {
  x11.windows = {{7, u"notes.txt - Editor"}, {8, u"other.txt - Editor"}};
  ASSERT_TRUE(router.Activate(u"notes.txt"));
  // The editor marks the document modified; another window now begins with the title.
  x11.windows = {
      {8, u"notes.txt (copy) - Editor"}, {7, u"*notes.txt - Editor"}, {9, u"other.txt - Editor"}};
  ASSERT_TRUE(router.Activate(u"notes.txt"));
  // A title changed by the user names another window at once.
  ASSERT_TRUE(router.Activate(u"other"));
  ASSERT_TRUE(router.Activate(u"notes.txt"));
  EXPECT_EQ(log, (Log{"x11 activate 7", "x11 activate 7", "x11 activate 9", "x11 activate 8"}));

  // Gone, it is looked up again; a new send looks it up again too.
  log.clear();
  x11.windows = {{8, u"notes.txt (copy) - Editor"}};
  ASSERT_TRUE(router.Activate(u"notes.txt"));
  x11.windows = {{7, u"notes.txt"}, {8, u"notes.txt (copy) - Editor"}};
  router.EndSend();
  ASSERT_TRUE(router.Activate(u"notes.txt"));
  EXPECT_EQ(log, (Log{"x11 activate 8", "wayland end", "x11 end", "x11 activate 7"}));
}

TEST_F(RouterFixture, WhyNothingCanBeSent) {
  wayland.unavailable = u"This compositor lets no program type into its windows.";
  wayland.windows = {{1, u"Editor"}};  // never asked for while unavailable
  x11.windows = {{7, u"Terminal"}};
  EXPECT_FALSE(router.Activate(u"Editor"));
  EXPECT_EQ(ToUtf8(router.FailureReason()),
            "This compositor lets no program type into its windows.");
  // The windows the other back end reaches still work, without a word on the other.
  EXPECT_TRUE(router.Activate(u"Term"));
  EXPECT_TRUE(router.FailureReason().empty());

  router.EndSend();
  x11.unavailable = u"No X server.";
  EXPECT_FALSE(router.Activate(u"Term"));
  EXPECT_EQ(ToUtf8(router.FailureReason()),
            "This compositor lets no program type into its windows. No X server.");

  // The session's own back end serves: a title that matches nothing is the user's mistake,
  // whatever another back end lacks.
  router.EndSend();
  wayland.unavailable.clear();
  EXPECT_FALSE(router.Activate(u"Nothing"));
  EXPECT_TRUE(router.FailureReason().empty());

  // A window that is found but cannot be raised: the back end says why.
  wayland.activates = false;
  wayland.failure = u"The window did not take the focus.";
  EXPECT_FALSE(router.Activate(u"Editor"));
  EXPECT_EQ(ToUtf8(router.FailureReason()), "The window did not take the focus.");

  // A line its back end could not type whole: the same.
  x11.unavailable.clear();
  x11.types = false;
  x11.failure = u"The target window lost the keyboard focus.";
  ASSERT_TRUE(router.Activate(u"Terminal"));
  EXPECT_TRUE(router.FailureReason().empty());
  EXPECT_FALSE(router.Type(ParseKeyLine(u"a").actions));
  EXPECT_EQ(ToUtf8(router.FailureReason()), "The target window lost the keyboard focus.");
}

TEST_F(RouterFixture, UntypableIsAskedOfTheTargetsBackEnd) {
  wayland.windows = {{1, u"Editor"}};
  wayland.untypable = u"The layout has no key for ä.";
  x11.windows = {{7, u"Terminal"}};
  const std::vector<std::vector<KeyAction>> lines = {ParseKeyLine(u"ä").actions};
  EXPECT_TRUE(router.Untypable(lines).empty());  // no target yet
  ASSERT_TRUE(router.Activate(u"Terminal"));
  EXPECT_TRUE(router.Untypable(lines).empty());
  ASSERT_TRUE(router.Activate(u"Editor"));
  EXPECT_EQ(ToUtf8(router.Untypable(lines)), "The layout has no key for ä.");
}

}  // namespace
}  // namespace skeda
