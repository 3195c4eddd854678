/*
 * Writes strings and integers as JSON text. WriteJsonString copies plain bytes one by one, gives
 * the other ASCII bytes to WriteControl, and lets Utf8FrontOf decide whether bytes from 0x80 up
 * are copied or replaced. It checks no bounds, so its memory must first be sized with
 * JsonStringBound, as AppendJsonString does.
 */
#include "batch/jsontext.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "batch/utf8.h"

namespace harumoa {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

char* WriteControl(char* to, unsigned char c) {
    *to++ = '\\';
    switch (c) {
        case '\b':
            *to++ = 'b';
            return to;
        case '\t':
            *to++ = 't';
            return to;
        case '\n':
            *to++ = 'n';
            return to;
        case '\f':
            *to++ = 'f';
            return to;
        case '\r':
            *to++ = 'r';
            return to;
        case '"':
        case '\\':
            *to++ = static_cast<char>(c);
            return to;
        default:
            break;
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    for (const char e : {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]}) *to++ = e;
    return to;
}

}  // namespace

char* WriteJsonString(char* to, std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    *to++ = '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copied as it is scanned: the texts are short, too short for a call.
        while (i < text.size() && kPlainInJsonString[byte(i)]) *to++ = text[i++];
        if (i == text.size()) break;
        if (byte(i) < 0x80) {
            to = WriteControl(to, byte(i));
            ++i;
            continue;
        }
        const Utf8Front front = Utf8FrontOf(text.substr(i));
        to = front.complete ? std::copy(text.data() + i, text.data() + i + front.size, to)
                            : std::copy(kReplacement.begin(), kReplacement.end(), to);
        // A broken part is passed over whole, so it leaves a single U+FFFD; the size must be at
        // least 1 for the loop to end.
        i += front.size;
    }
    *to++ = '"';
    return to;
}

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    // Grown to the worst case, then cut back to what was written: for the two characters a" it
    // makes room for 14 bytes and keeps 5.
    out.resize(start + JsonStringBound(text));
    out.resize(static_cast<std::size_t>(WriteJsonString(out.data() + start, text) - out.data()));
}

void AppendJsonInteger(std::string& out, long long value) {
    // A 64-bit value takes at most 20 characters, its minus sign included, so to_chars has room
    // and its error is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace harumoa
