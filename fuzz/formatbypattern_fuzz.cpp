// Any double and any of the three patterns: the text is a whole number in the
// pattern's shape that reads back to the rounded value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/numbers.h"

namespace {

bool WellGrouped(std::string_view digits) {
    // "1,234,567": groups of three after a first group of one to three.
    const std::size_t first = digits.find(',');
    const std::size_t lead = first == std::string_view::npos ? digits.size() : first;
    if (lead == 0 || lead > 3) return false;
    for (std::size_t i = lead; i < digits.size(); i += 4) {
        if (digits[i] != ',' || i + 4 > digits.size()) return false;
    }
    return digits.find_first_not_of("0123456789,") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) return 0;  // no caller can pass one
    static constexpr std::string_view kPatterns[] = {"#,###,##0", "###,###,##0", "#0"};
    const std::string_view pattern = kPatterns[data[sizeof(double)] % 3];

    const std::string text = harumoa::FormatByPattern(value, pattern);
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    const bool grouped = pattern.find(',') != std::string_view::npos;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) std::abort();
    if (grouped ? !WellGrouped(digits)
                : digits.find_first_not_of("0123456789") != std::string_view::npos) {
        std::abort();
    }
    std::string plain;
    for (const char c : text) {
        if (c != ',') plain += c;
    }
    if (harumoa::LeadingNumber(plain) != std::round(value) + 0.0) std::abort();
    return 0;
}
