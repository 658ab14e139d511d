// Text type, code pages, case rules and number reading shared by every subsystem.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skeda {

// The core's text: UTF-16 code units, the same as QString. Line breaks are CR LF.
using Text = std::u16string;
using TextView = std::u16string_view;

// The two halves of a UTF-16 surrogate pair.
constexpr bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// True when every unit of the text is below 0x80.
bool IsAscii(TextView text);

// UTF-8 of a text; a lone surrogate becomes U+FFFD.
std::string ToUtf8(TextView text);
// Appends the UTF-8 of a text to out, so that one buffer serves many texts.
void AppendUtf8(TextView text, std::string& out);
// Text of UTF-8 bytes; every byte that is not part of a valid UTF-8 sequence is read as
// Windows-1252, so no byte is lost.
Text FromUtf8(std::string_view bytes);
// Appends the text of UTF-8 bytes, read as FromUtf8 reads them, to out.
void AppendFromUtf8(std::string_view bytes, Text& out);
// True when the bytes form valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Windows-1252 of all 256 bytes; the five unassigned bytes map to the C1 controls.
Text FromWindows1252(std::string_view bytes);
// Windows-1252 bytes of a text, or nothing when a character does not fit.
std::optional<std::string> ToWindows1252(TextView text);

// Definition files: Windows-1252 when every character fits, UTF-8 otherwise.
std::string EncodeDefinitionText(TextView text);
// Valid UTF-8 holding a byte above 127 is UTF-8; anything else is Windows-1252.
Text DecodeDefinitionText(std::string_view bytes);

// Upper and lower case by the user's locale.
Text ToUpper(TextView text);
Text ToLower(TextView text);
// Simple case folding, one code point to one, so positions stay valid.
Text SimpleCaseFold(TextView text);

// The text with spaces (only U+0020) removed at both ends, or in front only.
TextView TrimSpaces(TextView text);
TextView TrimLeadingSpaces(TextView text);

// Decimal digits with a leading '-' when negative.
Text DecimalText(std::int64_t value);
// Appends the decimal digits of a value, as DecimalText gives them.
void AppendDecimal(std::int64_t value, Text& out);

// The number at the start of a text: white space in front ignored, an optional sign,
// digits with a period as the decimal point; 0 when the text does not begin with one.
double ReadLeadingNumber(TextView text);
// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);
// Nearest whole number, halves to the even neighbour, held at the nearest 16-bit limit.
std::int16_t RoundToInt16(double value);
// Numeric reading of a box: leading number, rounded, at the nearest 16-bit limit.
std::int16_t ReadInt16(TextView text);
// The whole text as a number (blanks around it allowed, an exponent too), rounded with
// halves to the even neighbour; nothing when it is no number or outside 16 bits.
std::optional<std::int16_t> ConvertToInt16(TextView text);

}  // namespace skeda
