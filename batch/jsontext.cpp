#include "batch/jsontext.h"

#include <charconv>
#include <cstdint>

#include "batch/utf8.h"

namespace harumoa {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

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
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plain = i;
        while (plain < text.size() && IsPlainInJsonString(byte(plain))) ++plain;
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size()) break;
        if (byte(i) < 0x80) {
            AppendControl(out, byte(i));
            ++i;
            continue;
        }
        const Utf8Front front = Utf8FrontOf(text.substr(i));
        if (front.complete) {
            out.append(text.data() + i, front.size);
        } else {
            out += kReplacement;
        }
        i += front.size;
    }
    out += '"';
}

void AppendJsonInteger(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace harumoa
