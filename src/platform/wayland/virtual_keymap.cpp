#include "platform/wayland/virtual_keymap.h"

#include <array>
#include <memory>

namespace skeda {
namespace {

// X key codes start at 8, evdev key codes at 0; the first key of the map is X key code 9.
constexpr std::uint32_t kFirstKeyCode = 9;
constexpr std::uint32_t kEvdevOffset = 8;

// The key that carries the keysym: its lower case first, its upper case second, if it has case.
std::array<xkb_keysym_t, 2> KeyOf(xkb_keysym_t keysym) {
  xkb_keysym_t lower = xkb_keysym_to_lower(keysym);
  xkb_keysym_t upper = xkb_keysym_to_upper(keysym);
  if (lower == upper) return {keysym, XKB_KEY_NoSymbol};
  // A keysym whose cases do not lead back to it (a title-case letter) keeps a key of its own.
  if (keysym != lower && keysym != upper) return {keysym, XKB_KEY_NoSymbol};
  return {lower, upper};
}

std::string KeysymName(xkb_keysym_t keysym) {
  std::array<char, 64> name{};
  xkb_keysym_get_name(keysym, name.data(), name.size());
  return name.data();
}

std::vector<std::array<xkb_keysym_t, 2>> DistinctKeys(const std::vector<xkb_keysym_t>& keysyms) {
  std::vector<std::array<xkb_keysym_t, 2>> keys;
  std::unordered_map<xkb_keysym_t, bool> seen;
  for (xkb_keysym_t keysym : keysyms) {
    std::array<xkb_keysym_t, 2> key = KeyOf(keysym);
    if (seen.emplace(key[0], true).second) keys.push_back(key);
  }
  return keys;
}

std::string MapText(const std::vector<std::array<xkb_keysym_t, 2>>& keys) {
  std::string codes;
  std::string symbols;
  std::uint32_t code = kFirstKeyCode;
  auto add = [&](const std::string& name, const std::string& levels, const char* type) {
    codes += "  <" + name + "> = " + std::to_string(code++) + ";\n";
    symbols += "  key <" + name + "> { type = \"" + type + "\", [ " + levels + " ] };\n";
  };
  add("LFSH", "Shift_L", "ONE_LEVEL");
  add("LCTL", "Control_L", "ONE_LEVEL");
  add("LALT", "Alt_L", "ONE_LEVEL");
  for (const auto& key : keys) {
    std::string name = "K" + std::to_string(code);
    if (key[1] == XKB_KEY_NoSymbol) {
      add(name, KeysymName(key[0]), "ONE_LEVEL");
    } else {
      add(name, KeysymName(key[0]) + ", " + KeysymName(key[1]), "TWO_LEVEL");
    }
  }
  return "xkb_keymap {\n"
         "xkb_keycodes \"skeda\" {\n  minimum = 8;\n  maximum = 255;\n" +
         codes +
         "};\n"
         "xkb_types \"skeda\" {\n"
         "  virtual_modifiers Alt;\n"
         "  type \"ONE_LEVEL\" { modifiers = none; level_name[Level1] = \"Any\"; };\n"
         "  type \"TWO_LEVEL\" { modifiers = Shift; map[Shift] = Level2;\n"
         "    level_name[Level1] = \"Base\"; level_name[Level2] = \"Shift\"; };\n"
         "};\n"
         "xkb_compatibility \"skeda\" {\n"
         "  virtual_modifiers Alt;\n"
         "  interpret Shift_L { action = SetMods(modifiers = Shift); };\n"
         "  interpret Control_L { action = SetMods(modifiers = Control); };\n"
         "  interpret Alt_L { virtualModifier = Alt; action = SetMods(modifiers = modMapMods); };\n"
         "};\n"
         "xkb_symbols \"skeda\" {\n" +
         symbols +
         "  modifier_map Shift { <LFSH> };\n"
         "  modifier_map Control { <LCTL> };\n"
         "  modifier_map Mod1 { <LALT> };\n"
         "};\n"
         "};\n";
}

std::uint32_t ModMask(xkb_keymap* keymap, const char* name) {
  xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
  return index == XKB_MOD_INVALID ? 0 : 1u << index;
}

}  // namespace

std::size_t VirtualKeymap::KeysNeeded(const std::vector<xkb_keysym_t>& keysyms) {
  return DistinctKeys(keysyms).size();
}

VirtualKeymap::VirtualKeymap(const std::vector<xkb_keysym_t>& keysyms) {
  std::vector<std::array<xkb_keysym_t, 2>> keys = DistinctKeys(keysyms);
  if (keys.size() > kCapacity) return;
  std::string text = MapText(keys);

  // The map is compiled here too: for its modifier masks, and so that a map the compositor
  // would refuse is never sent.
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_ENVIRONMENT_NAMES |
                                                     XKB_CONTEXT_NO_DEFAULT_INCLUDES)),
      xkb_context_unref);
  if (!context) return;
  xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      xkb_keymap_new_from_string(context.get(), text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                 XKB_KEYMAP_COMPILE_NO_FLAGS),
      xkb_keymap_unref);
  if (!keymap) return;
  shift_mask_ = ModMask(keymap.get(), XKB_MOD_NAME_SHIFT);
  control_mask_ = ModMask(keymap.get(), XKB_MOD_NAME_CTRL);
  alt_mask_ = ModMask(keymap.get(), XKB_MOD_NAME_ALT);

  std::uint32_t key = kFirstKeyCode + 3 - kEvdevOffset;
  for (const auto& levels : keys) {
    places_[levels[0]] = Place{key, false};
    if (levels[1] != XKB_KEY_NoSymbol) places_[levels[1]] = Place{key, true};
    ++key;
  }
  text_ = std::move(text);
}

std::optional<VirtualKeymap::Place> VirtualKeymap::Find(xkb_keysym_t keysym) const {
  auto place = places_.find(keysym);
  if (place == places_.end()) return std::nullopt;
  return place->second;
}

}  // namespace skeda
