#include "platform/wayland/virtual_keymap.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace skeda {
namespace {

// What a client of the compositor reads from the map: the keysym of the key at its level.
class ClientView {
 public:
  explicit ClientView(const VirtualKeymap& map)
      : context_(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), xkb_context_unref),
        keymap_(xkb_keymap_new_from_string(context_.get(), map.text().c_str(),
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS),
                xkb_keymap_unref),
        state_(keymap_ ? xkb_state_new(keymap_.get()) : nullptr, xkb_state_unref) {}

  bool ok() const { return state_ != nullptr; }
  xkb_keymap* keymap() const { return keymap_.get(); }

  xkb_keysym_t Read(VirtualKeymap::Place place, std::uint32_t mods) {
    xkb_state_update_mask(state_.get(), mods, 0, 0, 0, 0, 0);
    return xkb_state_key_get_one_sym(state_.get(), place.key + 8);
  }

 private:
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context_;
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap_;
  std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state_;
};

std::vector<xkb_keysym_t> Keysyms(const std::u32string& characters) {
  std::vector<xkb_keysym_t> keysyms;
  for (char32_t c : characters) keysyms.push_back(xkb_utf32_to_keysym(c));
  return keysyms;
}

// Every keysym reads back as itself, with Shift where its place says so, and Ctrl or Alt held
// beside it change nothing.
TEST(VirtualKeymap, EveryKeysymReadsBackAtItsPlace) {
  std::u32string characters;
  for (char32_t c = U' '; c <= U'~'; ++c) characters.push_back(c);
  characters += U"äöüÄÖÜß€ Жёлтый ЖЁЛТЫЙ 漢字かな한국 ǅ";
  std::vector<xkb_keysym_t> keysyms = Keysyms(characters);
  for (xkb_keysym_t named : {XKB_KEY_Return, XKB_KEY_Delete, XKB_KEY_F16, XKB_KEY_KP_Add,
                             XKB_KEY_Break, XKB_KEY_Caps_Lock}) {
    keysyms.push_back(named);
  }
  VirtualKeymap map(keysyms);
  ASSERT_FALSE(map.text().empty());
  ClientView client(map);
  ASSERT_TRUE(client.ok());
  for (xkb_keysym_t keysym : keysyms) {
    std::optional<VirtualKeymap::Place> place = map.Find(keysym);
    ASSERT_TRUE(place) << std::hex << keysym;
    std::uint32_t shift = place->shifted ? map.shift_mask() : 0;
    EXPECT_EQ(client.Read(*place, shift), keysym) << std::hex << keysym;
    EXPECT_EQ(client.Read(*place, shift | map.control_mask() | map.alt_mask()), keysym);
  }
}

// The keys of a US keyboard sit at their own codes in every map, so programs that bind codes
// see them.
TEST(VirtualKeymap, UsKeysKeepTheirCodes) {
  VirtualKeymap map(
      {XKB_KEY_a, XKB_KEY_A, XKB_KEY_exclam, XKB_KEY_Delete, XKB_KEY_Return, XKB_KEY_adiaeresis});
  struct Case {
    xkb_keysym_t keysym;
    std::uint32_t key;
    bool shifted;
  };
  for (const Case& c :
       {Case{XKB_KEY_a, 30, false}, Case{XKB_KEY_A, 30, true}, Case{XKB_KEY_exclam, 2, true},
        Case{XKB_KEY_Delete, 111, false}, Case{XKB_KEY_Return, 28, false}}) {
    ASSERT_TRUE(map.Find(c.keysym));
    EXPECT_EQ(map.Find(c.keysym)->key, c.key);
    EXPECT_EQ(map.Find(c.keysym)->shifted, c.shifted);
  }
  // Every map has all of them; the others share a key with their other case.
  ASSERT_TRUE(map.Find(XKB_KEY_Home));
  EXPECT_EQ(map.Find(XKB_KEY_Home)->key, 102u);
  EXPECT_EQ(map.Find(XKB_KEY_Adiaeresis)->key, map.Find(XKB_KEY_adiaeresis)->key);
  EXPECT_TRUE(map.Find(XKB_KEY_Adiaeresis)->shifted);
  EXPECT_FALSE(map.Find(XKB_KEY_odiaeresis));
}

// Programs that read a key by its code carry out what the code stands for, so no character sits
// on a modifier or on a context menu, volume, power, media, browser, launch or edit key.
TEST(VirtualKeymap, NoCharacterSitsOnAKeyThatCommandsSomething) {
  std::vector<xkb_keysym_t> keysyms;
  for (char32_t c = U'一'; VirtualKeymap::KeysNeeded(keysyms) < VirtualKeymap::kCapacity; ++c) {
    keysyms.push_back(xkb_utf32_to_keysym(c));
  }
  VirtualKeymap map(keysyms);
  ASSERT_FALSE(map.text().empty());
  const std::pair<std::uint32_t, std::uint32_t> commands[] = {
      {54, 54}, {97, 97}, {100, 100}, {113, 116}, {125, 137}, {139, 174}, {181, 182}, {200, 255}};
  for (xkb_keysym_t keysym : keysyms) {
    std::uint32_t key = map.Find(keysym)->key;
    for (const auto& [first, last] : commands) {
      EXPECT_FALSE(key >= first && key <= last) << std::hex << keysym << std::dec << " at " << key;
    }
  }
}

// XWayland builds its X server's keyboard from the map, and that server crashes when an X client
// asks for the indicators of a map that has none.
TEST(VirtualKeymap, HasTheIndicatorsAndKeyTypesOfAnXKeyboard) {
  VirtualKeymap map({XKB_KEY_adiaeresis});
  ClientView client(map);
  ASSERT_TRUE(client.ok());
  for (const char* led : {"Caps Lock", "Num Lock", "Scroll Lock"}) {
    EXPECT_NE(xkb_keymap_led_get_index(client.keymap(), led), XKB_LED_INVALID) << led;
  }
  for (const char* type : {"\"ONE_LEVEL\"", "\"TWO_LEVEL\"", "\"ALPHABETIC\"", "\"KEYPAD\""}) {
    EXPECT_NE(map.text().find(std::string("type ") + type), std::string::npos) << type;
  }
}

// A map holds as many keys as X clients reach; one keysym more and there is no map.
TEST(VirtualKeymap, HoldsAsManyKeysAsXClientsReach) {
  std::vector<xkb_keysym_t> keysyms;
  for (char32_t c = U'一'; VirtualKeymap::KeysNeeded(keysyms) < VirtualKeymap::kCapacity; ++c) {
    keysyms.push_back(xkb_utf32_to_keysym(c));
  }
  EXPECT_EQ(VirtualKeymap::KeysNeeded(keysyms), VirtualKeymap::kCapacity);
  VirtualKeymap full(keysyms);
  ASSERT_FALSE(full.text().empty());
  ClientView client(full);
  ASSERT_TRUE(client.ok());
  EXPECT_EQ(client.Read(*full.Find(keysyms.back()), 0), keysyms.back());

  keysyms.push_back(xkb_utf32_to_keysym(U'字'));
  EXPECT_GT(VirtualKeymap::KeysNeeded(keysyms), VirtualKeymap::kCapacity);
  EXPECT_TRUE(VirtualKeymap(keysyms).text().empty());
}

}  // namespace
}  // namespace skeda
