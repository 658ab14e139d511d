#include "base/keys.h"

#include <array>
#include <optional>
#include <utility>

namespace skeda {
namespace {

struct KeyNameEntry {
  std::string_view name;
  NamedKey key;
};

// The first name of a key is the one it is written with.
constexpr std::array kKeyNames = {
    KeyNameEntry{"BACKSPACE", NamedKey::kBackspace},
    KeyNameEntry{"BS", NamedKey::kBackspace},
    KeyNameEntry{"BKSP", NamedKey::kBackspace},
    KeyNameEntry{"BREAK", NamedKey::kBreak},
    KeyNameEntry{"CAPSLOCK", NamedKey::kCapsLock},
    KeyNameEntry{"DELETE", NamedKey::kDelete},
    KeyNameEntry{"DEL", NamedKey::kDelete},
    KeyNameEntry{"DOWN", NamedKey::kDown},
    KeyNameEntry{"END", NamedKey::kEnd},
    KeyNameEntry{"ENTER", NamedKey::kEnter},
    KeyNameEntry{"ESC", NamedKey::kEscape},
    KeyNameEntry{"HELP", NamedKey::kHelp},
    KeyNameEntry{"HOME", NamedKey::kHome},
    KeyNameEntry{"INSERT", NamedKey::kInsert},
    KeyNameEntry{"INS", NamedKey::kInsert},
    KeyNameEntry{"LEFT", NamedKey::kLeft},
    KeyNameEntry{"NUMLOCK", NamedKey::kNumLock},
    KeyNameEntry{"PGDN", NamedKey::kPageDown},
    KeyNameEntry{"PGUP", NamedKey::kPageUp},
    KeyNameEntry{"PRTSC", NamedKey::kPrintScreen},
    KeyNameEntry{"RIGHT", NamedKey::kRight},
    KeyNameEntry{"SCROLLLOCK", NamedKey::kScrollLock},
    KeyNameEntry{"TAB", NamedKey::kTab},
    KeyNameEntry{"UP", NamedKey::kUp},
    KeyNameEntry{"F1", NamedKey::kF1},
    KeyNameEntry{"F2", NamedKey::kF2},
    KeyNameEntry{"F3", NamedKey::kF3},
    KeyNameEntry{"F4", NamedKey::kF4},
    KeyNameEntry{"F5", NamedKey::kF5},
    KeyNameEntry{"F6", NamedKey::kF6},
    KeyNameEntry{"F7", NamedKey::kF7},
    KeyNameEntry{"F8", NamedKey::kF8},
    KeyNameEntry{"F9", NamedKey::kF9},
    KeyNameEntry{"F10", NamedKey::kF10},
    KeyNameEntry{"F11", NamedKey::kF11},
    KeyNameEntry{"F12", NamedKey::kF12},
    KeyNameEntry{"F13", NamedKey::kF13},
    KeyNameEntry{"F14", NamedKey::kF14},
    KeyNameEntry{"F15", NamedKey::kF15},
    KeyNameEntry{"F16", NamedKey::kF16},
    KeyNameEntry{"ADD", NamedKey::kAdd},
    KeyNameEntry{"SUBTRACT", NamedKey::kSubtract},
    KeyNameEntry{"MULTIPLY", NamedKey::kMultiply},
    KeyNameEntry{"DIVIDE", NamedKey::kDivide},
};

// The code point at position i and the number of code units it takes; a lone surrogate
// reads as U+FFFD, as in UTF-8 conversion.
std::pair<char32_t, std::size_t> CodePointAt(TextView text, std::size_t i) {
  char16_t c = text[i];
  if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    char32_t high = c - 0xD800;
    char32_t low = text[i + 1] - 0xDC00;
    return {0x10000 + (high << 10) + low, 2};
  }
  if (IsHighSurrogate(c) || IsLowSurrogate(c)) return {0xFFFD, 1};
  return {c, 1};
}

std::optional<NamedKey> FindKeyName(TextView name) {
  for (const KeyNameEntry& entry : kKeyNames) {
    if (entry.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < name.size(); ++i) {
      char16_t c = name[i];
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      same = c == static_cast<char16_t>(entry.name[i]);
    }
    if (same) return entry.key;
  }
  return std::nullopt;
}

std::optional<std::uint16_t> ParseCount(TextView digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > kMaxKeyRepeat) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

class Parser {
 public:
  explicit Parser(TextView line) : line_(line) {}

  KeyLine Run() {
    KeyLine result;
    result.rejection = ParseAll();
    if (result.valid()) result.actions = std::move(actions_);
    return result;
  }

 private:
  struct Group {
    std::uint8_t modifiers;  // held for every key inside
    bool has_keys = false;
  };

  std::string ParseAll() {
    while (pos_ < line_.size()) {
      char16_t c = line_[pos_];
      switch (c) {
        case u'+':
          pending_ |= kShift;
          ++pos_;
          break;
        case u'^':
          pending_ |= kCtrl;
          ++pos_;
          break;
        case u'%':
          pending_ |= kAlt;
          ++pos_;
          break;
        case u'~':
          ++pos_;
          EmitKey(NamedKey::kEnter, 1);
          break;
        case u'{':
          if (std::string error = ParseBraces(); !error.empty()) return error;
          break;
        case u'}':
          return "a closing brace without an opening one";
        case u'(':
          OpenGroup();
          break;
        case u')':
          if (std::string error = CloseGroup(); !error.empty()) return error;
          break;
        default: {
          auto [character, units] = CodePointAt(line_, pos_);
          pos_ += units;
          EmitCharacter(character, 1);
        }
      }
    }
    if (pending_ != 0) return "a modifier with nothing to act on";
    if (!groups_.empty()) return "an opening parenthesis without a closing one";
    return {};
  }

  // "{name}" or "{name count}"; the first character after the brace may itself be a brace.
  std::string ParseBraces() {
    std::size_t start = pos_ + 1;
    std::size_t close = start < line_.size() ? line_.find(u'}', start + 1) : TextView::npos;
    if (close == TextView::npos) return "an opening brace without a closing one";
    TextView content = line_.substr(start, close - start);
    pos_ = close + 1;
    std::uint16_t count = 1;
    std::size_t space = content.rfind(u' ');
    if (space != TextView::npos && space > 0) {
      std::optional<std::uint16_t> parsed = ParseCount(content.substr(space + 1));
      if (!parsed) return "a bad count in braces";
      count = *parsed;
      content = content.substr(0, space);
    }
    auto [character, units] = CodePointAt(content, 0);
    if (units == content.size()) {
      EmitCharacter(character, count);
      return {};
    }
    std::optional<NamedKey> key = FindKeyName(content);
    if (!key) return "an unknown key name in braces";
    EmitKey(*key, count);
    return {};
  }

  void OpenGroup() {
    // "(+)", "(^)" and "(%)" type the character itself: the template editors write them so.
    if (pos_ + 2 < line_.size() && line_[pos_ + 2] == u')') {
      char16_t inner = line_[pos_ + 1];
      if (inner == u'+' || inner == u'^' || inner == u'%') {
        pos_ += 3;
        EmitCharacter(inner, 1);
        return;
      }
    }
    ++pos_;
    groups_.push_back(Group{static_cast<std::uint8_t>(HeldModifiers() | pending_)});
    pending_ = 0;
  }

  std::string CloseGroup() {
    if (groups_.empty()) return "a closing parenthesis without an opening one";
    if (pending_ != 0) return "a modifier with nothing to act on";
    Group group = groups_.back();
    groups_.pop_back();
    std::uint8_t outer = HeldModifiers();
    if (!group.has_keys && group.modifiers != outer) return "a modifier with nothing to act on";
    if (!groups_.empty() && group.has_keys) groups_.back().has_keys = true;
    ++pos_;
    return {};
  }

  std::uint8_t HeldModifiers() const { return groups_.empty() ? 0 : groups_.back().modifiers; }

  void Emit(KeyAction action) {
    action.modifiers = HeldModifiers() | pending_;
    pending_ = 0;
    if (!groups_.empty()) groups_.back().has_keys = true;
    actions_.push_back(action);
  }

  void EmitCharacter(char32_t character, std::uint16_t count) {
    Emit(KeyAction{.kind = KeyAction::Kind::kCharacter, .character = character, .count = count});
  }

  void EmitKey(NamedKey key, std::uint16_t count) {
    Emit(KeyAction{.kind = KeyAction::Kind::kNamedKey, .key = key, .count = count});
  }

  TextView line_;
  std::size_t pos_ = 0;
  std::uint8_t pending_ = 0;  // modifiers written for the next key or group
  std::vector<Group> groups_;
  std::vector<KeyAction> actions_;
};

// The character as UTF-8, through the one converter of text.h.
std::string CharacterUtf8(char32_t c) {
  Text units;
  if (c >= 0x10000) {
    units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  } else {
    units.push_back(static_cast<char16_t>(c));
  }
  return ToUtf8(units);
}

}  // namespace

KeyLine ParseKeyLine(TextView line) {
  return Parser(line).Run();
}

std::string KeyName(NamedKey key) {
  for (const KeyNameEntry& entry : kKeyNames) {
    if (entry.key == key) return std::string(entry.name);
  }
  return "?";
}

std::string DescribeKeyActions(const std::vector<KeyAction>& actions) {
  std::string out;
  for (const KeyAction& action : actions) {
    if (!out.empty()) out.push_back(' ');
    if (action.modifiers & kShift) out += "Shift+";
    if (action.modifiers & kCtrl) out += "Ctrl+";
    if (action.modifiers & kAlt) out += "Alt+";
    if (action.kind == KeyAction::Kind::kNamedKey) {
      out += KeyName(action.key);
    } else {
      out += "'" + CharacterUtf8(action.character) + "'";
    }
    if (action.count != 1) out += "*" + std::to_string(action.count);
  }
  return out;
}

}  // namespace skeda
