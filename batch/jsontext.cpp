#include "batch/jsontext.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace harumoa {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Bytes written as they are, whatever comes next: ASCII but for the control
// characters, the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = true;
    plain['"'] = false;
    plain['\\'] = false;
    return plain;
}();

// How long the UTF-8 sequence opened by `lead` is (0 for a byte that opens
// none), and the range its second byte must lie in; later bytes lie in
// 80..BF. This rules out overlong forms, surrogates and code points past
// U+10FFFF, as the JSON library does.
struct Lead {
    std::uint8_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
};

constexpr Lead LeadOf(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {};
}

void AppendControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
    out.append(escaped, sizeof escaped);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plain = i;
        while (plain < text.size() && kPlain[byte(plain)]) ++plain;
        out.append(text, i, plain - i);
        i = plain;
        if (i == text.size()) break;
        if (byte(i) < 0x80) {
            AppendControl(out, byte(i));
            ++i;
            continue;
        }
        const Lead lead = LeadOf(byte(i));
        if (lead.length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The bytes that still fit the sequence; the first that does not
        // starts afresh.
        std::size_t fits = 1;
        while (fits < lead.length && i + fits < text.size()) {
            const std::uint8_t next = byte(i + fits);
            const bool inRange =
                fits == 1 ? next >= lead.low && next <= lead.high : next >= 0x80 && next <= 0xBF;
            if (!inRange) break;
            ++fits;
        }
        if (fits == lead.length) {
            out.append(text, i, fits);
        } else {
            out += kReplacement;
        }
        i += fits;
    }
    out += '"';
}

void AppendJsonInteger(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace harumoa
