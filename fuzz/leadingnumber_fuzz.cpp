// Any text: LeadingNumber never fails and gives a finite number whose number
// text reads back as the same number text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = harumoa::LeadingNumber(text);
    if (!std::isfinite(value)) std::abort();

    const std::string written = harumoa::NumberText(value);
    if (written.find_first_not_of("-.0123456789") != std::string::npos) std::abort();
    if (harumoa::NumberText(harumoa::LeadingNumber(written)) != written) std::abort();

    const double whole = harumoa::RoundHalfEven(value);
    if (whole != std::floor(whole) || std::fabs(whole - value) > 0.5) std::abort();
    if (const auto small = harumoa::ToInt16(value); small && *small != whole) std::abort();
    return 0;
}
