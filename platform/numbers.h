#pragma once
// Text and number conversions shared by the calculation and the window.
// All of them are locale-independent: the decimal mark is always '.', and
// grouping is always ',' every three digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace harumoa {

// The number at the start of a text, as a user typed it: leading blanks
// (ASCII space, tab, ideographic space) are skipped, then an optional sign
// and decimal digits with at most one '.' are read. Full-width digits and
// "．", "－", "＋" read as their ASCII forms, since Japanese users type with
// the input method on. Exponents and radix prefixes are not read. A text
// without a number gives 0; a number too large for a double gives the
// largest double of its sign.
double LeadingNumber(std::string_view text);

// Nearest whole number, ties to the even neighbour (20.5 -> 20, 21.5 -> 22).
double RoundHalfEven(double value);

// The 16-bit conversion: RoundHalfEven, or nothing when the rounded value
// lies outside -32768...32767.
std::optional<std::int16_t> ToInt16(double value);

// Plain decimal text with up to 15 significant digits, no exponent, no
// grouping and no trailing zeros: 800 -> "800", 5.7 -> "5.7", -0 -> "0".
std::string NumberText(double value);

// A value as a whole number with an optional leading '-'. "#,###,##0" and
// "###,###,##0" group the digits by three with ','; "#0" does not. A value
// with a fractional part is rounded half away from zero first. Every digit is
// written, however many places the pattern has.
std::string FormatByPattern(double value, std::string_view pattern);

// Characters of a text as the window counts them (UTF-16 code units).
std::size_t CharacterCount(std::string_view utf8);

}  // namespace harumoa
