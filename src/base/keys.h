// The key notation of key lines: characters, modifier prefixes, groups and keys in braces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"

namespace skeda {

// The keys that are written by name in braces.
enum class NamedKey : std::uint8_t {
  kBackspace,
  kBreak,
  kCapsLock,
  kDelete,
  kDown,
  kEnd,
  kEnter,
  kEscape,
  kHelp,
  kHome,
  kInsert,
  kLeft,
  kNumLock,
  kPageDown,
  kPageUp,
  kPrintScreen,
  kRight,
  kScrollLock,
  kTab,
  kUp,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kF13,
  kF14,
  kF15,
  kF16,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
};

// Bits of KeyAction::modifiers: the keys held while the key is pressed.
enum KeyModifier : std::uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

// One key of a key line: a character or a named key, pressed count times.
struct KeyAction {
  enum class Kind : std::uint8_t { kCharacter, kNamedKey };
  Kind kind = Kind::kCharacter;
  char32_t character = 0;           // with kCharacter
  NamedKey key = NamedKey::kEnter;  // with kNamedKey
  std::uint8_t modifiers = 0;
  std::uint16_t count = 1;

  bool operator==(const KeyAction&) const = default;
};

// A parsed key line: its actions, or the reason why it is not valid notation.
struct KeyLine {
  std::vector<KeyAction> actions;
  std::string rejection;  // empty when the line is valid

  bool valid() const { return rejection.empty(); }
};

// The highest repeat count in braces, as in {LEFT 3}.
inline constexpr std::uint16_t kMaxKeyRepeat = 32767;

// Parses one key line; an invalid line has no actions and a rejection.
KeyLine ParseKeyLine(TextView line);

// The name a key is written with in braces, in capitals ("ENTER", "PGDN").
std::string KeyName(NamedKey key);

// The actions as readable text: "Shift+'a' Ctrl+ENTER LEFT*3", one word per action.
std::string DescribeKeyActions(const std::vector<KeyAction>& actions);

}  // namespace skeda
