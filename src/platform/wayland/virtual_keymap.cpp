#include "platform/wayland/virtual_keymap.h"

#include <array>
#include <memory>
#include <unordered_set>

#include "platform/wayland/standard_keys.h"

namespace skeda {
namespace {

// X key codes are evdev codes plus 8.
constexpr std::uint32_t kEvdevOffset = 8;
constexpr std::uint32_t kShiftCode = 42;
constexpr std::uint32_t kControlCode = 29;
constexpr std::uint32_t kAltCode = 56;

// The codes a US keyboard leaves free that characters are lent. Chromium on Wayland reads a key
// by what its code stands for on a PC keyboard: it drops the keys on codes it has no meaning for
// (84, 95, 97, 100, 101, 112, 130 and 195 to 200, among others), and on a code that stands for a
// command it carries the command out as well (the context menu, back, reload, a new window,
// closing the window, media, volume and power keys, a modifier). So a character goes only on a
// key that commands nothing: the extra keys of European, Japanese, Korean and Brazilian keyboards,
// five keypad keys and F17 to F24. GTK 3 and 4, Qt, Firefox and LibreOffice on Wayland type
// from every one of them.
constexpr std::uint32_t kExtraCodes[] = {85,  86,  89,  90,  91,  92,  93,  94,
                                         117, 118, 121, 122, 123, 124, 179, 180,
                                         187, 188, 189, 190, 191, 192, 193, 194};

struct MapKey {
  std::uint32_t code = 0;
  xkb_keysym_t base = XKB_KEY_NoSymbol;
  xkb_keysym_t shifted = XKB_KEY_NoSymbol;
};

const std::unordered_map<xkb_keysym_t, StandardKey>& StandardByKeysym() {
  static const auto* index = [] {
    auto* keys = new std::unordered_map<xkb_keysym_t, StandardKey>;
    for (const StandardKey& key : StandardKeys()) {
      keys->emplace(key.base, key);
      if (key.shifted != XKB_KEY_NoSymbol) keys->emplace(key.shifted, key);
    }
    return keys;
  }();
  return *index;
}

// The key of a keysym no standard key has: its lower case first, its upper case second, if it
// has case.
MapKey ExtraKey(xkb_keysym_t keysym) {
  xkb_keysym_t lower = xkb_keysym_to_lower(keysym);
  xkb_keysym_t upper = xkb_keysym_to_upper(keysym);
  // A keysym whose cases do not lead back to it (a title-case letter) keeps a key of its own.
  if (lower == upper || (keysym != lower && keysym != upper)) return MapKey{0, keysym};
  return MapKey{0, lower, upper};
}

// The keys of the map: every key of a US keyboard at its own code, and the other keysyms at the
// free codes programs type from. Every map has the same US keys at the same codes: GTK, for
// one, keeps the codes of its key bindings from a map it saw before. Empty when the keysyms need
// more free codes than there are.
std::vector<MapKey> PlanKeys(const std::vector<xkb_keysym_t>& keysyms) {
  std::vector<MapKey> keys;
  for (const StandardKey& key : StandardKeys()) {
    keys.push_back(MapKey{key.code, key.base, key.shifted});
  }
  const auto& standard = StandardByKeysym();
  std::unordered_set<xkb_keysym_t> extra_bases;
  std::vector<MapKey> extras;
  for (xkb_keysym_t keysym : keysyms) {
    if (standard.contains(keysym)) continue;
    MapKey extra = ExtraKey(keysym);
    if (extra_bases.insert(extra.base).second) extras.push_back(extra);
  }
  if (extras.size() > std::size(kExtraCodes)) return {};
  for (std::size_t i = 0; i < extras.size(); ++i) {
    extras[i].code = kExtraCodes[i];
    keys.push_back(extras[i]);
  }
  return keys;
}

std::string KeysymName(xkb_keysym_t keysym) {
  std::array<char, 64> name{};
  xkb_keysym_get_name(keysym, name.data(), name.size());
  return name.data();
}

std::string MapText(const std::vector<MapKey>& keys) {
  std::string codes;
  std::string symbols;
  for (const MapKey& key : keys) {
    std::string name = "K" + std::to_string(key.code + kEvdevOffset);
    codes += "  <" + name + "> = " + std::to_string(key.code + kEvdevOffset) + ";\n";
    if (key.shifted == XKB_KEY_NoSymbol) {
      symbols +=
          "  key <" + name + "> { type = \"ONE_LEVEL\", [ " + KeysymName(key.base) + " ] };\n";
    } else {
      symbols += "  key <" + name + "> { type = \"TWO_LEVEL\", [ " + KeysymName(key.base) + ", " +
                 KeysymName(key.shifted) + " ] };\n";
    }
  }
  auto modifier_key = [](std::uint32_t code) {
    return "<K" + std::to_string(code + kEvdevOffset) + ">";
  };
  // XWayland compiles the map the compositor hands it into its X server, and that server
  // crashes at the first X client that asks for the indicators of a map without any, as every
  // program on Qt's xcb platform does at start. Its key types begin with the four every X
  // keyboard has.
  return "xkb_keymap {\n"
         "xkb_keycodes \"skeda\" {\n  minimum = 8;\n  maximum = 255;\n" +
         codes +
         "  indicator 1 = \"Caps Lock\";\n"
         "  indicator 2 = \"Num Lock\";\n"
         "  indicator 3 = \"Scroll Lock\";\n"
         "};\n"
         "xkb_types \"skeda\" {\n"
         "  virtual_modifiers Alt,NumLock;\n"
         "  type \"ONE_LEVEL\" { modifiers = none; level_name[Level1] = \"Any\"; };\n"
         "  type \"TWO_LEVEL\" { modifiers = Shift; map[Shift] = Level2;\n"
         "    level_name[Level1] = \"Base\"; level_name[Level2] = \"Shift\"; };\n"
         "  type \"ALPHABETIC\" { modifiers = Shift+Lock; map[Shift] = Level2;\n"
         "    map[Lock] = Level2; level_name[Level1] = \"Base\"; level_name[Level2] = \"Caps\"; "
         "};\n"
         "  type \"KEYPAD\" { modifiers = Shift+NumLock; map[None] = Level1;\n"
         "    map[Shift] = Level2; map[NumLock] = Level2; map[Shift+NumLock] = Level1;\n"
         "    level_name[Level1] = \"Base\"; level_name[Level2] = \"Number\"; };\n"
         "};\n"
         "xkb_compatibility \"skeda\" {\n"
         "  virtual_modifiers Alt,NumLock;\n"
         "  interpret Shift_L { action = SetMods(modifiers = Shift); };\n"
         "  interpret Control_L { action = SetMods(modifiers = Control); };\n"
         "  interpret Alt_L { virtualModifier = Alt; action = SetMods(modifiers = modMapMods); };\n"
         "  indicator \"Caps Lock\" { whichModState = Locked; modifiers = Lock; };\n"
         "  indicator \"Num Lock\" { whichModState = Locked; modifiers = NumLock; };\n"
         "  indicator \"Scroll Lock\" { allowExplicit; };\n"
         "};\n"
         "xkb_symbols \"skeda\" {\n" +
         symbols + "  modifier_map Shift { " + modifier_key(kShiftCode) + " };\n" +
         "  modifier_map Control { " + modifier_key(kControlCode) + " };\n" +
         "  modifier_map Mod1 { " + modifier_key(kAltCode) + " };\n" +
         "};\n"
         "};\n";
}

std::uint32_t ModMask(xkb_keymap* keymap, const char* name) {
  xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
  return index == XKB_MOD_INVALID ? 0 : 1u << index;
}

}  // namespace

std::size_t VirtualKeymap::KeysNeeded(const std::vector<xkb_keysym_t>& keysyms) {
  std::vector<MapKey> keys = PlanKeys(keysyms);
  return keys.empty() ? kCapacity + 1 : keys.size();
}

VirtualKeymap::VirtualKeymap(const std::vector<xkb_keysym_t>& keysyms) {
  std::vector<MapKey> keys = PlanKeys(keysyms);
  if (keys.empty()) return;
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
  for (const MapKey& key : keys) {
    places_.emplace(key.base, Place{key.code, false});
    if (key.shifted != XKB_KEY_NoSymbol) places_.emplace(key.shifted, Place{key.code, true});
  }
  text_ = std::move(text);
}

std::optional<VirtualKeymap::Place> VirtualKeymap::Find(xkb_keysym_t keysym) const {
  auto place = places_.find(keysym);
  if (place == places_.end()) return std::nullopt;
  return place->second;
}

}  // namespace skeda
