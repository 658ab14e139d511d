/*
 * Checks the steps between a typed line and the portal without any bus: a parsed key line becomes
 * press and release events, a character becomes a keysym, and the characters a layout lacks are
 * collected into one text. The expected values are written out by hand. The last test covers the
 * choice of portal by desktop name and session type.
 */
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "base/keys.h"
#include "platform/portal/portal_keysyms.h"
#include "platform/portal/session_portal.h"
#include "platform/portal/untypable_characters.h"

namespace skeda {
namespace {

std::vector<KeysymEvent> EventsOf(std::u16string_view line) {
  return KeysymEvents(ParseKeyLine(line).actions);
}

TEST(PortalKeysymsTest, KeysAndModifiersArePressedAndReleasedInOrder) {
  const std::uint32_t a = 'a', shift = XKB_KEY_Shift_L, ctrl = XKB_KEY_Control_L;
  EXPECT_EQ(EventsOf(u"+a"),
            (std::vector<KeysymEvent>{{shift, true}, {a, true}, {a, false}, {shift, false}}));
  // With Ctrl a capital letter stands for its key.
  EXPECT_EQ(EventsOf(u"^C"),
            (std::vector<KeysymEvent>{{ctrl, true}, {'c', true}, {'c', false}, {ctrl, false}}));
  // A repeat count gives whole press and release pairs, so the key is up before it goes down
  // again.
  EXPECT_EQ(EventsOf(u"{LEFT 2}"), (std::vector<KeysymEvent>{{XKB_KEY_Left, true},
                                                             {XKB_KEY_Left, false},
                                                             {XKB_KEY_Left, true},
                                                             {XKB_KEY_Left, false}}));
  EXPECT_EQ(EventsOf(u"{F16}").front().keysym, static_cast<std::uint32_t>(XKB_KEY_F16));
}

// Compositors match keysyms exactly: the legacy keysym where one exists.
TEST(PortalKeysymsTest, CharactersUseTheKeysymLayoutsCarry) {
  struct Case {
    char32_t character;
    std::uint32_t keysym;
  };
  // 你 is U+4F60 and has no legacy keysym, so it gets 0x01000000 + 0x4F60 = 0x01004F60. Both line
  // break characters give Return.
  for (const Case& c :
       {Case{U'€', XKB_KEY_EuroSign}, Case{U'ä', XKB_KEY_adiaeresis}, Case{U'ß', XKB_KEY_ssharp},
        Case{U'A', XKB_KEY_A}, Case{U'\r', XKB_KEY_Return}, Case{U'\n', XKB_KEY_Return},
        Case{U'你', 0x01004F60}}) {
    EXPECT_EQ(CharacterKeysym(c.character), c.keysym) << static_cast<std::uint32_t>(c.character);
  }
}

TEST(UntypableCharactersTest, NamesEachMissingCharacterOnceInOrder) {
  // Return, z and Z are left out of the set on purpose: ENTER and ^Z below must not be reported
  // for it.
  const std::unordered_set<std::uint32_t> us{'a', 'b', 'c', 'A', ' '};
  const auto lines = std::vector<std::vector<KeyAction>>{ParseKeyLine(u"abc").actions,
                                                         ParseKeyLine(u"a😀b你c你{ENTER}").actions,
                                                         ParseKeyLine(u"^Z").actions};
  // 你 is missing twice but named once, after 😀, which comes first in the lines.
  EXPECT_EQ(UntypableCharacters(lines, us), u"😀 你");
  EXPECT_EQ(UntypableCharacters({ParseKeyLine(u"ab{TAB}^Q").actions}, us), Text());
}

TEST(SessionPortalTest, OnlyGnomeAndKdeUnderWaylandTypeThroughThePortal) {
  struct Case {
    const char* desktop;
    bool wayland;
    PortalDesktopKind kind;
  };
  // The desktop name may be a list parted by colons, and both parts of the choice must fit: KDE
  // without Wayland gives kNone.
  for (const Case& c :
       {Case{"GNOME", true, PortalDesktopKind::kGnome},
        Case{"ubuntu:GNOME", true, PortalDesktopKind::kGnome},
        Case{"KDE", true, PortalDesktopKind::kKde}, Case{"KDE", false, PortalDesktopKind::kNone},
        Case{"sway", true, PortalDesktopKind::kNone},
        Case{"GNOME-Flashback:GNOME", false, PortalDesktopKind::kNone},
        Case{"", true, PortalDesktopKind::kNone}}) {
    EXPECT_EQ(PortalDesktopOf(c.desktop, c.wayland), c.kind) << c.desktop;
  }
}

}  // namespace
}  // namespace skeda
