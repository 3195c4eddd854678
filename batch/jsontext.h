#pragma once
// The runner's answers are written as text, piece by piece, without a JSON
// document of them. Every piece reads as the JSON library has always dumped
// it (no spaces, text as UTF-8, a broken UTF-8 sequence as U+FFFD), so that
// answers stay the same bytes.

#include <string>
#include <string_view>

namespace harumoa {

// A byte that stands for itself in a JSON string, whatever comes next, both
// to the JSON library's reader and in what the runner writes: ASCII but for
// the control characters, the quote and the backslash.
constexpr bool IsPlainInJsonString(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// `text` as a JSON string, quotes included: '"', '\' and the control
// characters escaped (\b \t \n \f \r, else \u00xx), every well-formed UTF-8
// character as it is, and each maximal broken part of a sequence, or a byte
// that starts none, as one U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

void AppendJsonInteger(std::string& out, long long value);

}  // namespace harumoa
