#include "platform/x11/keyboard_map.h"

#include <X11/keysym.h>

#include <algorithm>

namespace skeda {
namespace {

// The last X key code of the keys every PC keyboard has (evdev 88, F12).
constexpr int kLastMainKey = 96;

// Lock keys toggle a modifier instead of holding it, so they cannot serve to reach a level.
bool IsLockKey(KeySym keysym) {
  switch (keysym) {
    case XK_Caps_Lock:
    case XK_Shift_Lock:
    case XK_Num_Lock:
    case XK_Scroll_Lock:
    case XK_ISO_Lock:
    case XK_ISO_Level3_Lock:
    case XK_ISO_Level5_Lock:
    case XK_ISO_Group_Lock:
      return true;
    default:
      return false;
  }
}

// The group a key uses when the keyboard is in the given group.
int EffectiveGroup(XkbDescPtr description, KeyCode code, int group) {
  int groups = XkbKeyNumGroups(description, code);
  if (group < groups) return group;
  unsigned char info = XkbKeyGroupInfo(description, code);
  switch (XkbOutOfRangeGroupAction(info)) {
    case XkbClampIntoRange:
      return groups - 1;
    case XkbRedirectIntoRange: {
      int redirected = XkbOutOfRangeGroupNumber(info);
      return redirected < groups ? redirected : 0;
    }
    default:
      return group % groups;
  }
}

// The level a key type gives for the modifiers in effect.
int LevelOf(const XkbKeyTypeRec& type, unsigned int modifiers) {
  unsigned int relevant = modifiers & type.mods.mask;
  for (int i = 0; i < type.map_count; ++i) {
    const XkbKTMapEntryRec& entry = type.map[i];
    if (entry.active && entry.mods.mask == relevant) return entry.level;
  }
  return 0;
}

// The index of a key type with that many levels chosen by exactly those modifiers; the server
// numbers its types as its map was compiled (XWayland's need not begin with the canonical
// four), and refuses a key whose type has more levels than the key has symbols.
int TypeIndex(XkbDescPtr description, int levels, unsigned int modifiers, int fallback) {
  for (int i = 0; i < description->map->num_types; ++i) {
    const XkbKeyTypeRec& type = description->map->types[i];
    if (type.num_levels == levels && type.mods.mask == modifiers) return i;
  }
  return fallback;
}

}  // namespace

std::optional<KeyboardMap> KeyboardMap::Read(Display* display) {
  KeyboardMap map;
  map.description_.reset(
      XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd));
  XkbStateRec state;
  if (!map.description_ || XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
    return std::nullopt;
  }
  XkbDescPtr desc = map.description_.get();

  // Keys that hold each real modifier: the usual left-hand keys, else the lowest key code.
  for (int code = desc->min_key_code; code <= desc->max_key_code; ++code) {
    unsigned char modifiers = desc->map->modmap[code];
    if (modifiers == 0 || XkbKeyNumGroups(desc, code) == 0) continue;
    KeySym first = XkbKeySymEntry(desc, code, 0, 0);
    // Mode_switch shares a modifier bit but switches the group instead of setting it.
    if (IsLockKey(first) || first == XK_Mode_switch) continue;
    for (int bit = 0; bit < 8; ++bit) {
      if (!(modifiers & (1u << bit))) continue;
      bool preferred = first == XK_Shift_L || first == XK_Control_L || first == XK_Alt_L;
      if (map.modifier_keys_[bit] == 0 || preferred) map.modifier_keys_[bit] = code;
      if (first == XK_Alt_L) map.alt_mask_ = 1u << bit;
    }
  }

  unsigned int locked = state.locked_mods;
  // The keys of a PC keyboard's main block, keypad and function keys come first at any level:
  // some maps give extra keys symbols those have too (parenleft and parenright on the keypad's
  // parentheses of the us map, which few keyboards have), and a relay that passes scan codes
  // finds none for such a key.
  auto rank = [](int code, int level) { return (code <= kLastMainKey ? 0 : 256) + level; };
  std::unordered_map<KeySym, int> found_rank;
  for (int code = desc->min_key_code; code <= desc->max_key_code; ++code) {
    if (XkbKeyNumGroups(desc, code) == 0) {
      if (desc->map->modmap[code] == 0) map.spare_codes_.push_back(static_cast<KeyCode>(code));
      continue;
    }
    int group = EffectiveGroup(desc, code, state.group);
    const XkbKeyTypeRec& type = *XkbKeyKeyType(desc, code, group);
    // The modifier sets that select a level: none, and those of the type's entries.
    std::vector<unsigned int> candidates{0};
    for (int i = 0; i < type.map_count; ++i) {
      if (type.map[i].active) candidates.push_back(type.map[i].mods.mask);
    }
    for (int level = 0; level < type.num_levels; ++level) {
      KeySym keysym = XkbKeySymEntry(desc, code, level, group);
      if (keysym == NoSymbol) continue;
      // A main key wins, then the lowest level, then the lowest key code.
      auto found = found_rank.find(keysym);
      if (found != found_rank.end() && found->second <= rank(code, level)) continue;
      for (unsigned int modifiers : candidates) {
        bool reachable = true;
        for (int bit = 0; bit < 8; ++bit) {
          if ((modifiers & (1u << bit)) && map.modifier_keys_[bit] == 0) reachable = false;
        }
        // Locked modifiers (Caps Lock, Num Lock) take part in choosing the level.
        if (reachable && LevelOf(type, modifiers | locked) == level) {
          map.strokes_[keysym] = KeyStroke{static_cast<KeyCode>(code), modifiers};
          found_rank[keysym] = rank(code, level);
          break;
        }
      }
    }
  }
  return map;
}

void KeyboardMap::Lend(Display* display, const std::vector<std::pair<KeyCode, KeySym>>& keys) {
  if (keys.empty()) return;
  XkbDescPtr desc = description_.get();
  // The alphabetic type takes Shift and Caps Lock for itself, so neither changes the keysym
  // and clients do not apply the Caps Lock upper-casing to it.
  int alphabetic =
      TypeIndex(desc, 2, ShiftMask | LockMask, TypeIndex(desc, 2, ShiftMask, XkbAlphabeticIndex));
  KeyCode first = keys.front().first;
  KeyCode last = first;
  for (auto [code, keysym] : keys) {
    // Room for the symbols first: Xlib sizes it by the key's present width and groups.
    KeySym* symbols = XkbResizeKeySyms(desc, code, 2);
    symbols[0] = keysym;
    symbols[1] = keysym;
    XkbSymMapRec& entry = desc->map->key_sym_map[code];
    entry.kt_index[0] = static_cast<unsigned char>(alphabetic);
    entry.group_info = XkbSetNumGroups(0, 1);
    entry.width = 2;
    first = std::min(first, code);
    last = std::max(last, code);
    spare_codes_.erase(std::remove(spare_codes_.begin(), spare_codes_.end(), code),
                       spare_codes_.end());
  }
  SendSymbols(display, first, last);
}

void KeyboardMap::GiveBack(Display* display, const std::vector<KeyCode>& codes) {
  if (codes.empty()) return;
  XkbDescPtr desc = description_.get();
  int one_level = TypeIndex(desc, 1, 0, XkbOneLevelIndex);
  KeyCode first = codes.front();
  KeyCode last = first;
  for (KeyCode code : codes) {
    // As the server describes a key without symbols.
    XkbSymMapRec& entry = desc->map->key_sym_map[code];
    XkbResizeKeySyms(desc, code, 0);
    entry.kt_index[0] = static_cast<unsigned char>(one_level);
    entry.group_info = 0;
    entry.width = 0;
    first = std::min(first, code);
    last = std::max(last, code);
  }
  SendSymbols(display, first, last);
}

void KeyboardMap::SendSymbols(Display* display, KeyCode first, KeyCode last) {
  // The keys between the lent ones go along unchanged, as they were read. So do the key types:
  // without them some servers (XWayland) check the keys' widths against types they do not
  // look up, and refuse every change.
  XkbMapChangesRec changes{};
  changes.changed = XkbKeySymsMask | XkbKeyTypesMask;
  changes.first_type = 0;
  changes.num_types = description_->map->num_types;
  changes.first_key_sym = first;
  changes.num_key_syms = static_cast<unsigned char>(last - first + 1);
  XkbChangeMap(display, description_.get(), &changes);
}

std::optional<KeyStroke> KeyboardMap::Find(KeySym keysym) const {
  auto found = strokes_.find(keysym);
  if (found == strokes_.end()) return std::nullopt;
  return found->second;
}

}  // namespace skeda
