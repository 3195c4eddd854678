#pragma once
// The runner's answers are written as text, piece by piece, without a JSON
// document of them. Every piece reads as the JSON library has always dumped
// it (no spaces, text as UTF-8, a broken UTF-8 sequence as U+FFFD), so that
// answers stay the same bytes.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace harumoa {

// A byte that stands for itself in a JSON string, whatever comes next, both
// to the JSON library's reader and in what the runner writes: ASCII but for
// the control characters, the quote and the backslash.
constexpr bool IsPlainInJsonString(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// The same for every byte, looked up: the readers and writers of strings
// test every byte of them.
inline constexpr std::array<bool, 256> kPlainInJsonString = [] {
    std::array<bool, 256> plain{};
    for (std::size_t c = 0; c < plain.size(); ++c) {
        plain[c] = IsPlainInJsonString(static_cast<unsigned char>(c));
    }
    return plain;
}();

// `text` as a JSON string, quotes included: '"', '\' and the control
// characters escaped (\b \t \n \f \r, else \u00xx), every well-formed UTF-8
// character as it is, and each maximal broken part of a sequence, or a byte
// that starts none, as one U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// The most bytes AppendJsonString or WriteJsonString writes for `text`: a
// control character takes six.
constexpr std::size_t JsonStringBound(std::string_view text) { return 6 * text.size() + 2; }

// The same into memory that holds JsonStringBound(text) bytes from `to`;
// returns the end of what it wrote.
char* WriteJsonString(char* to, std::string_view text);

void AppendJsonInteger(std::string& out, long long value);

}  // namespace harumoa
