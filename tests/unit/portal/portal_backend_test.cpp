#include "platform/portal/portal_backend.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "portal_fixture.h"

namespace skeda {
namespace {

class FakeWindows final : public DesktopWindows {
 public:
  bool first_layout = false;
  // Whether the window takes text from the input method, and the texts committed.
  bool takes_text = false;
  std::vector<QString> commits;
  QString Unavailable() override { return {}; }
  std::vector<KeystrokeBackend::Window> List() override { return {{1, u"Target"}}; }
  bool Activate(std::uint64_t id) override { return id == 1; }
  bool TypesKeysymsOutsideLayout() override { return false; }
  std::optional<std::uint32_t> LayoutGroup() override { return std::nullopt; }
  bool TypesWithFirstLayout() override { return first_layout; }
  bool CommitsText() override { return true; }
  bool TakesCommittedText(std::uint64_t) override { return takes_text; }
  bool CommitText(std::uint64_t, const QString& session, const QString& text) override {
    if (session.isEmpty()) return false;
    commits.push_back(text);
    return true;
  }
};

// The keymap of the layouts us and de, with the group given active.
ActiveKeymap UsDe(std::uint32_t group) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", "us,de", ",", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  ActiveKeymap active = ActiveKeymapOf(keymap, group);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return active;
}

class PortalBackendTest : public PortalFixture {
 protected:
  // One send of the lines, as the sender makes it; false when it stops.
  bool SendLines(const std::vector<std::u16string>& lines) {
    std::vector<std::vector<KeyAction>> actions;
    for (const auto& line : lines) actions.push_back(ParseKeyLine(line).actions);
    bool ok = backend.Activate(1) && (untypable = backend.Untypable(actions)).empty();
    for (const auto& line : actions) ok = ok && backend.Type(line);
    backend.EndSend();
    return ok;
  }

  std::vector<std::pair<int, std::uint32_t>> Presses() const {
    std::vector<std::pair<int, std::uint32_t>> presses;
    for (const auto& event : fake->keysyms) {
      if (event.second == 1) presses.push_back(event);
    }
    return presses;
  }

  FakeWindows windows;
  std::optional<ActiveKeymap> keymap = UsDe(0);
  PortalPace pace{.settle = 0ms, .input_method_key = 0ms, .commit_switch = 0ms, .idle = 10min};
  PortalBackend backend{windows, portal, [this] { return keymap; }, pace};
  Text untypable;
};

// The user consents once per run of Skeda: later sends type through the same session.
TEST_F(PortalBackendTest, OneSessionServesEverySendWhileSkedaRuns) {
  for (int send = 0; send < 3; ++send) ASSERT_TRUE(SendLines({u"ab"}));
  EXPECT_EQ(fake->sessions_created, 1);
  EXPECT_EQ(fake->sessions_closed, 0);
  const std::uint32_t shift = XKB_KEY_Shift_L;
  EXPECT_EQ(Presses(),
            (std::vector<std::pair<int, std::uint32_t>>{
                {shift, 1}, {'a', 1}, {'b', 1}, {'a', 1}, {'b', 1}, {'a', 1}, {'b', 1}}));
  EXPECT_TRUE(portal.IsOpen());
}

TEST_F(PortalBackendTest, SessionUnusedForTheIdleTimeIsClosedAndTheNextSendOpensOne) {
  PortalBackend impatient{
      windows, portal, [this] { return keymap; }, {.settle = 0ms, .idle = 50ms}};
  ASSERT_TRUE(impatient.Activate(1));
  ASSERT_TRUE(impatient.Type(ParseKeyLine(u"a").actions));
  impatient.EndSend();
  QDeadlineTimer deadline(10s);
  while (portal.IsOpen() && !deadline.hasExpired()) QCoreApplication::processEvents();
  EXPECT_FALSE(portal.IsOpen());
  ASSERT_TRUE(impatient.Activate(1));
  EXPECT_EQ(fake->sessions_created, 2);
}

// The check reads the layout the user has switched to, not the first of the keymap.
TEST_F(PortalBackendTest, ActiveLayoutIsTheCheckedOne) {
  keymap = UsDe(1);
  EXPECT_EQ(keymap->layout, "German");
  EXPECT_EQ(keymap->first_layout, "English (US)");
  EXPECT_TRUE(SendLines({u"äöüß€@"})) << ToUtf8(untypable);
  EXPECT_FALSE(SendLines({u"ï"}));
  EXPECT_NE(untypable.find(u"keyboard layout \"German\""), Text::npos) << ToUtf8(untypable);
}

// KDE's portal finds the key of a keysym in the first layout and the compositor reads it with
// the active one: each character goes as the keysym of the first layout on its key and level.
TEST_F(PortalBackendTest, FirstLayoutPortalGetsTheKeysymsOnTheActiveLayoutsKeys) {
  windows.first_layout = true;
  keymap = UsDe(1);
  ASSERT_TRUE(SendLines({u"zy-\"ä{ENTER}^z"})) << ToUtf8(untypable);
  const std::uint32_t shift = XKB_KEY_Shift_L, ctrl = XKB_KEY_Control_L;
  EXPECT_EQ(Presses(), (std::vector<std::pair<int, std::uint32_t>>{{shift, 1},
                                                                   {'y', 1},
                                                                   {'z', 1},
                                                                   {'/', 1},
                                                                   {'@', 1},
                                                                   {XKB_KEY_apostrophe, 1},
                                                                   {XKB_KEY_Return, 1},
                                                                   {ctrl, 1},
                                                                   {'y', 1}}));
  // @ is AltGr+Q on de, and us has nothing at that level of Q.
  EXPECT_FALSE(SendLines({u"a@b"}));
  EXPECT_NE(untypable.find(u"first keyboard layout \"English (US)\""), Text::npos)
      << ToUtf8(untypable);
  EXPECT_NE(untypable.find(u": @."), Text::npos) << ToUtf8(untypable);
  // With the first layout active nothing is changed.
  keymap = UsDe(0);
  ASSERT_TRUE(SendLines({u"zy@"}));
  EXPECT_EQ(Presses().back(), (std::pair<int, std::uint32_t>{'@', 1}));
}

// Into a window that takes text from the input method the characters are committed, whatever
// the layout, and what must be keys stays keys, in order: line breaks, TAB, Ctrl and Alt.
TEST_F(PortalBackendTest, TextGoesOverTheInputMethodAndKeysStayKeysInOrder) {
  windows.takes_text = true;
  ASSERT_TRUE(SendLines({u"Ж中 😀{ENTER}+a+(bc){x 2}{TAB}^c", u"ï"})) << ToUtf8(untypable);
  EXPECT_EQ(windows.commits, (std::vector<QString>{QStringLiteral("Ж中 😀"), QStringLiteral("ABCxx"),
                                                   QStringLiteral("ï")}));
  // The Shift taps that open the session and go before the input method's first key.
  const std::uint32_t shift = XKB_KEY_Shift_L, ctrl = XKB_KEY_Control_L;
  EXPECT_EQ(
      Presses(),
      (std::vector<std::pair<int, std::uint32_t>>{
          {shift, 1}, {shift, 1}, {XKB_KEY_Return, 1}, {XKB_KEY_Tab, 1}, {ctrl, 1}, {'c', 1}}));
  // A key held with Ctrl still has to be on the layout.
  EXPECT_FALSE(SendLines({u"Ж^ж"}));
  EXPECT_NE(untypable.find(u": ж."), Text::npos) << ToUtf8(untypable);
}

// A window without the input method's focus gets keysyms, and what its layout lacks is refused
// with the reason.
TEST_F(PortalBackendTest, WindowWithoutTheInputMethodRefusesWhatTheLayoutLacks) {
  EXPECT_FALSE(SendLines({u"abc", u"Ж"}));
  EXPECT_NE(untypable.find(u": Ж."), Text::npos) << ToUtf8(untypable);
  EXPECT_NE(untypable.find(u"input method"), Text::npos) << ToUtf8(untypable);
  EXPECT_TRUE(windows.commits.empty());
  // Only the Shift tap that opens the session.
  const std::uint32_t shift = XKB_KEY_Shift_L;
  EXPECT_EQ(Presses(), (std::vector<std::pair<int, std::uint32_t>>{{shift, 1}}));
}

}  // namespace
}  // namespace skeda
