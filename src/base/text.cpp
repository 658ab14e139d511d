#include "base/text.h"
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace skeda {
namespace {

// Bytes 0x80..0x9F of Windows-1252; the unassigned ones keep their C1 control.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Windows1252Char(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::optional<char> Windows1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

// Length of the valid UTF-8 sequence at bytes[i], or 0 when there is none; the code point
// goes to *out.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t* out) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) {
    *out = b0;
    return 1;
  }
  std::size_t len;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > bytes.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *out = cp;
  return len;
}

// The number of UTF-8 bytes that AppendUtf8 writes for the text.
std::size_t Utf8Length(TextView text) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      length += 1;
    } else if (c < 0x800) {
      length += 2;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      length += 4;
      ++i;
    } else {
      length += 3;
    }
  }
  return length;
}

// Blocks of eight code units let the compiler use vector instructions at -O2.
constexpr std::size_t kBlock = 8;

// Narrows the ASCII units at the start of from to bytes; returns how many there are.
std::size_t NarrowAsciiPrefix(const char16_t* from, std::size_t count, char* to) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
    const __m128i any_high = _mm_and_si128(_mm_or_si128(a, b), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any_high, zero)) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(a, b));
  }
#endif
  for (; i < count && from[i] < 0x80; ++i) to[i] = static_cast<char>(from[i]);
  return i;
}

// Widens the ASCII bytes at the start of from to units, at most count of them; returns how
// many there are.
std::size_t WidenAsciiPrefix(const char* from, std::size_t count, char16_t* to) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    if (_mm_movemask_epi8(bytes) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#endif
  for (; i < count && static_cast<unsigned char>(from[i]) < 0x80; ++i) to[i] = from[i];
  return i;
}

// Writes the UTF-8 of text to p, which has room for Utf8Length(text) bytes.
void EncodeUtf8(TextView text, char* p) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      *p++ = static_cast<char>(cp);
      continue;
    }
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (IsSurrogate(text[i])) {
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      *p++ = static_cast<char>(0xC0 | (cp >> 6));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (cp >> 12));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (cp >> 18));
      *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
}

icu::UnicodeString ToIcu(TextView text) {
  return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

Text FromIcu(const icu::UnicodeString& s) {
  return Text(reinterpret_cast<const char16_t*>(s.getBuffer()),
              static_cast<std::size_t>(s.length()));
}

// Locale-independent: the decimal point is always a period.
double ParseDouble(const std::string& number) {
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (number.find("e-") != std::string::npos) return 0.0;
    return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

bool IsAscii(TextView text) {
  char16_t all = 0;
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    for (std::size_t k = 0; k < kBlock; ++k) all |= text[i + k];
  }
  for (; i < text.size(); ++i) all |= text[i];
  return all < 0x80;
}

void AppendUtf8(TextView text, std::string& out) {
  // ASCII goes over unit for unit; from the first other character on, the exact size of the
  // rest is counted, then written with plain stores.
  const std::size_t start = out.size();
  out.resize(start + text.size());
  const std::size_t ascii = NarrowAsciiPrefix(text.data(), text.size(), out.data() + start);
  if (ascii == text.size()) return;
  const TextView rest = text.substr(ascii);
  out.resize(start + ascii + Utf8Length(rest));
  EncodeUtf8(rest, out.data() + start + ascii);
}

std::string ToUtf8(TextView text) {
  std::string out;
  AppendUtf8(text, out);
  return out;
}

Text FromUtf8(std::string_view bytes) {
  // No byte gives more than one code unit, except a four-byte sequence, which gives two:
  // the text never needs more units than there are bytes.
  Text out;
  out.reserve(bytes.size());
  AppendFromUtf8(bytes, out);
  return out;
}

void AppendFromUtf8(std::string_view bytes, Text& out) {
  // The units gather in a small block that is appended whole, so the text's memory is written
  // once, never cleared first.
  constexpr std::size_t kChunk = 4096;
  char16_t chunk[kChunk];
  std::size_t used = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (kChunk - used < 2) {
      out.append(chunk, used);
      used = 0;
    }
    const std::size_t ascii =
        WidenAsciiPrefix(bytes.data() + i, std::min(bytes.size() - i, kChunk - used), chunk + used);
    used += ascii;
    i += ascii;
    // A character needs room for two units: a full block is appended first.
    if (i == bytes.size() || kChunk - used < 2) continue;
    const auto byte = static_cast<unsigned char>(bytes[i]);
    char32_t cp;
    if (std::size_t len = Utf8Sequence(bytes, i, &cp)) {
      if (cp < 0x10000) {
        chunk[used++] = static_cast<char16_t>(cp);
      } else {
        cp -= 0x10000;
        chunk[used++] = static_cast<char16_t>(0xD800 + (cp >> 10));
        chunk[used++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      }
      i += len;
    } else {
      chunk[used++] = Windows1252Char(byte);
      ++i;
    }
  }
  out.append(chunk, used);
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp;
    std::size_t len = Utf8Sequence(bytes, i, &cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

Text FromWindows1252(std::string_view bytes) {
  Text out(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[i] = Windows1252Char(static_cast<unsigned char>(bytes[i]));
  }
  return out;
}

std::optional<std::string> ToWindows1252(TextView text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = Windows1252Byte(text[i]);
    if (!byte) return std::nullopt;
    out[i] = *byte;
  }
  return out;
}

std::string EncodeDefinitionText(TextView text) {
  if (auto ansi = ToWindows1252(text)) return *ansi;
  return ToUtf8(text);
}

Text DecodeDefinitionText(std::string_view bytes) {
  bool high = false;
  for (char b : bytes) {
    if (static_cast<unsigned char>(b) > 127) {
      high = true;
      break;
    }
  }
  if (high && IsValidUtf8(bytes)) return FromUtf8(bytes);
  return FromWindows1252(bytes);
}

Text ToUpper(TextView text) {
  if (IsAscii(text)) {
    Text out(text);
    for (char16_t& c : out) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    }
    return out;
  }
  icu::UnicodeString s = ToIcu(text);
  s.toUpper();
  return FromIcu(s);
}

Text ToLower(TextView text) {
  if (IsAscii(text)) {
    Text out(text);
    for (char16_t& c : out) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    return out;
  }
  icu::UnicodeString s = ToIcu(text);
  s.toLower();
  return FromIcu(s);
}

Text SimpleCaseFold(TextView text) {
  Text out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    char16_t c = out[i];
    if (IsHighSurrogate(c) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
      char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (out[i + 1] - 0xDC00);
      char32_t folded =
          static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
      if (folded >= 0x10000) {
        folded -= 0x10000;
        out[i] = static_cast<char16_t>(0xD800 + (folded >> 10));
        out[i + 1] = static_cast<char16_t>(0xDC00 + (folded & 0x3FF));
      }
      ++i;
    } else if (IsSurrogate(c)) {
      continue;
    } else {
      UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
      // A fold that leaves the basic plane would change the length; keep the character.
      if (folded < 0x10000) out[i] = static_cast<char16_t>(folded);
    }
  }
  return out;
}

TextView TrimSpaces(TextView text) {
  std::size_t begin = text.find_first_not_of(u' ');
  if (begin == TextView::npos) return {};
  std::size_t end = text.find_last_not_of(u' ');
  return text.substr(begin, end - begin + 1);
}

TextView TrimLeadingSpaces(TextView text) {
  std::size_t begin = text.find_first_not_of(u' ');
  return begin == TextView::npos ? TextView{} : text.substr(begin);
}

Text DecimalText(std::int64_t value) {
  Text out;
  AppendDecimal(value, out);
  return out;
}

void AppendDecimal(std::int64_t value, Text& out) {
  // Written from the last digit backwards, straight as code units.
  char16_t digits[20];
  char16_t* p = digits + 20;
  const bool negative = value < 0;
  // The magnitude as unsigned, so that the smallest value has one too.
  std::uint64_t rest =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--p = static_cast<char16_t>(u'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) out.push_back(u'-');
  out.append(p, static_cast<std::size_t>(digits + 20 - p));
}

double ReadLeadingNumber(TextView text) {
  std::size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\r' || text[i] == u'\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  std::string number;
  while (i < text.size() && IsDigit(text[i])) number.push_back(static_cast<char>(text[i++]));
  if (i < text.size() && text[i] == u'.') {
    number.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) number.push_back(static_cast<char>(text[i++]));
  }
  if (number.empty() || number == ".") return 0.0;
  double value = ParseDouble(number);
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

std::int16_t RoundToInt16(double value) {
  double rounded = RoundHalfEven(value);
  if (std::isnan(rounded)) return 0;
  if (rounded < std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (rounded > std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded);
}

std::int16_t ReadInt16(TextView text) {
  return RoundToInt16(ReadLeadingNumber(text));
}

std::optional<std::int16_t> ConvertToInt16(TextView text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  std::string number;
  std::size_t i = begin;
  if (i < end && (text[i] == u'-' || text[i] == u'+'))
    number.push_back(static_cast<char>(text[i++]));
  std::size_t digits = 0;
  while (i < end && IsDigit(text[i])) number.push_back(static_cast<char>(text[i++])), ++digits;
  if (i < end && text[i] == u'.') {
    number.push_back('.');
    ++i;
    while (i < end && IsDigit(text[i])) number.push_back(static_cast<char>(text[i++])), ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < end && (text[i] == u'e' || text[i] == u'E')) {
    number.push_back('e');
    ++i;
    if (i < end && (text[i] == u'-' || text[i] == u'+'))
      number.push_back(static_cast<char>(text[i++]));
    std::size_t exponent_digits = 0;
    while (i < end && IsDigit(text[i]))
      number.push_back(static_cast<char>(text[i++])), ++exponent_digits;
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != end) return std::nullopt;
  double rounded = RoundHalfEven(ParseDouble(number));
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace skeda
