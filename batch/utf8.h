#pragma once
// Well-formed UTF-8 as the JSON library reads and writes it: no overlong
// forms, no surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace harumoa {

struct Utf8Front {
    std::size_t size;  // at least 1
    bool complete;     // a whole character; else the broken part of one, or a stray byte
};

// The bytes at the front of `text` (not empty, first byte 80..FF) that make
// its first character, or that still fitted one before a byte that does not.
constexpr Utf8Front Utf8FrontOf(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;  // the range of the second byte; later ones lie in 80..BF
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, false};
    }
    std::size_t fits = 1;
    while (fits < length && fits < text.size()) {
        const std::uint8_t next = byte(fits);
        if (fits == 1 ? next < low || next > high : next < 0x80 || next > 0xBF) break;
        ++fits;
    }
    return {fits, fits == length};
}

}  // namespace harumoa
