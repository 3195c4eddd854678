/*
 * Reads numbers from typed UTF-8 text, rounds them and writes them as text. Reading decodes one
 * character at a time and reduces it to ASCII before std::from_chars sees the digits; writing
 * takes digits from std::to_chars and places sign, point and commas by hand. The functions keep no
 * state between calls.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace harumoa {
namespace {

// Decodes one UTF-8 sequence at the front of `text`; a broken sequence reads
// as one unknown unit so that scanning always advances.
char32_t DecodeFront(std::string_view text, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must hold at least one byte; LeadingNumber checks its position before it decodes.
    const unsigned char lead = byte(0);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (n == 0 || n > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    // The shift leaves only the lead byte's payload bits: for three bytes 0x7F >> 3 is 0x0F, so EF
    // BC 90 gives 0xF, 0x3FC and then 0xFF10, the full-width zero.
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    length = n;
    return cp;
}

// The ASCII form of a character as the number reader sees it, or 0.
char NumberCharacter(char32_t cp) {
    if (cp >= U'0' && cp <= U'9') return static_cast<char>(cp);
    if (cp >= U'０' && cp <= U'９') return static_cast<char>('0' + (cp - U'０'));
    switch (cp) {
        case U'.':
        case U'．':
            return '.';
        case U'-':
        case U'－':
            return '-';
        case U'+':
        case U'＋':
            return '+';
        default:
            return 0;
    }
}

bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    std::size_t length = 0;
    // Looks without moving: the character's byte count goes into `length`, which the loops add to
    // `pos` only once they accept the character.
    const auto next = [&]() -> char32_t {
        return pos < text.size() ? DecodeFront(text.substr(pos), length) : 0;
    };
    while (pos < text.size() && IsBlank(next())) pos += length;

    bool negative = false;
    if (pos < text.size()) {
        const char c = NumberCharacter(next());
        if (c == '-' || c == '+') {
            negative = c == '-';
            pos += length;
        }
    }
    std::string whole;
    std::string fraction;
    bool seenPoint = false;
    while (pos < text.size()) {
        const char c = NumberCharacter(next());
        if (c >= '0' && c <= '9') {
            (seenPoint ? fraction : whole) += c;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // A second point ends the number as a letter or comma does: "1.2.3" reads as 1.2 and
            // "1,234" as 1.
            break;
        }
        pos += length;
    }
    if (whole.empty() && fraction.empty()) return 0.0;

    std::string digits = whole.empty() ? "0" : whole;
    if (!fraction.empty()) digits += "." + fraction;
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::fixed);
    // std::from_chars reports too large and too small alike and leaves `value` untouched. A
    // nonzero digit before the point means the number was too large; without one it was too close
    // to zero.
    if (error == std::errc::result_out_of_range) {
        const bool overflow = whole.find_first_not_of('0') != std::string::npos;
        value = overflow ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double rest = value - below;  // exact for every finite double
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1.0;
    // An odd negative gives -1 here, so the test is against 0: -2.5 has -3 below it and goes up to
    // -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::optional<std::int16_t> ToInt16(double value) {
    const double rounded = RoundHalfEven(value);
    // Written as a negated range so that NaN, which fails every comparison, is turned away as
    // well. The test follows the rounding: -32768.5 still fits, 32767.5 does not.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::string NumberText(double value) {
    // Nothing the program reads can be infinite or NaN; "0" keeps a box clean
    // should a caller ever pass one.
    if (value == 0.0 || !std::isfinite(value)) return "0";

    char buffer[32];
    // Fourteen places after the first digit make 15 significant ones, which rounds away binary
    // noise: 0.1 + 0.2 gives "0.3".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // text is "[-]d.dddddddddddddde[+-]x..."
    const bool negative = text.front() == '-';
    const std::string_view mantissa = text.substr(negative ? 1 : 0, 16);
    std::string digits;
    digits += mantissa[0];
    digits += mantissa.substr(2);
    // The first digit is never zero here, so at least one digit stays.
    digits.erase(digits.find_last_not_of('0') + 1);
    int exponent = 0;
    const std::string_view exponentText = text.substr(text.find('e') + 1);
    // std::from_chars takes a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    // For 0.05 the digits are "5" and the exponent -2, so one zero goes between the point and the
    // digits.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    // 800 has digits "8" and exponent 2, so two zeros fill it up; 1234.5 has "12345" and exponent
    // 3, so the point goes after four digits.
    if (digits.size() <= wholeDigits) {
        out += digits;
        out.append(wholeDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, wholeDigits);
        out += '.';
        out += digits.substr(wholeDigits);
    }
    return out;
}

std::string FormatByPattern(double value, std::string_view pattern) {
    // Rounding comes before the zero test, so -0.4 gives "0" and not "-0".
    const double whole = std::round(value);
    if (whole == 0.0 || !std::isfinite(whole)) return "0";

    char buffer[400];  // the largest double has 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(whole),
                                      std::chars_format::fixed, 0);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool grouped = pattern.find(',') != std::string_view::npos;

    std::string out = whole < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 1234567 gets one with six left
        // and one with three.
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing. A lead byte from 0xF0 up starts a character outside the
        // basic plane, which takes two UTF-16 units.
        if ((byte & 0xC0) != 0x80) count += byte >= 0xF0 ? 2 : 1;
    }
    return count;
}

}  // namespace harumoa
