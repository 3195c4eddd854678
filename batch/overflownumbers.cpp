#include "batch/overflownumbers.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "batch/batchlimits.h"

namespace harumoa {
namespace {

static_assert(kMaxDepth <= 32, "one bit a level");

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of `text`, as the parser's
// lexer scans it; 0 if the text is no number (the parser stops there).
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i > from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i == text.size() || !IsDigit(text[i])) return 0;
    if (text[i] == '0') {
        ++i;
    } else {
        digits();
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return 0;
    }
    return i;
}

bool Overflows(std::string_view number) {
    // Without an exponent, fewer than 309 characters hold at most 308 digits,
    // which a double holds.
    if (number.size() < 309 && number.find_first_of("eE") == std::string_view::npos) return false;
    // The parser converts with strtod; the same call in the C locale gives
    // the same verdict whatever the program's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (cLocale == locale_t{}) return false;
    const std::string text(number);
    return std::isinf(strtod_l(text.c_str(), nullptr, cLocale));
}

// The end of the string that opens at `from`; the parser checks its contents.
std::size_t StringEnd(std::string_view line, std::size_t from) {
    for (std::size_t i = from + 1; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            return i + 1;
        }
    }
    return line.size();
}

}  // namespace

std::optional<std::string> MaskOverflowingNumbers(std::string_view line) {
    // Only the part before the parser's first error matters, and that part is
    // valid JSON: a value may stand at the start, after '[', after ',' in an
    // array and after ':'.
    std::optional<std::string> masked;
    std::uint32_t arrays = 0;  // bit d: the container at depth d + 1 is an array
    int depth = 0;
    bool valueNext = true;
    std::size_t i = line.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            i = StringEnd(line, i);
            valueNext = false;
            continue;
        }
        if (c == '-' || IsDigit(c)) {
            const std::size_t length = NumberLength(line.substr(i));
            if (length == 0) break;
            if (valueNext && length >= 3 && Overflows(line.substr(i, length))) {
                if (!masked) masked.emplace(line);
                masked->replace(i, length, "0." + std::string(length - 2, '0'));
            }
            i += length;
            valueNext = false;
            continue;
        }
        switch (c) {
            case '\0':  // the parser's end of input
                return masked;
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                break;
            case '[':
            case '{':
                // The parser does not go deeper.
                if (depth == kMaxDepth) return masked;
                arrays = c == '[' ? arrays | std::uint32_t{1} << depth
                                  : arrays & ~(std::uint32_t{1} << depth);
                ++depth;
                valueNext = c == '[';
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                valueNext = false;
                break;
            case ':':
                valueNext = true;
                break;
            case ',':
                valueNext = depth > 0 && (arrays >> (depth - 1) & 1) != 0;
                break;
            default:
                valueNext = false;
                break;
        }
        ++i;
    }
    return masked;
}

}  // namespace harumoa
