// Any text and any double: the number conversions give the bits and the text
// that the general double routines give, whichever path they take.
//
// Input: the text to read; its first eight bytes, where it has them, are also
// a double to write.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/generalnumbers.h"
#include "platform/numbers.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void RequireSameText(double value) {
    Require(harumoa::NumberText(value) == harumoa::general::NumberText(value));
    for (const std::string_view pattern : {"#,###,##0", "###,###,##0", "#0"}) {
        Require(harumoa::FormatByPattern(value, pattern) ==
                harumoa::general::FormatByPattern(value, pattern));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double read = harumoa::LeadingNumber(text);
    Require(std::bit_cast<std::uint64_t>(read) ==
            std::bit_cast<std::uint64_t>(harumoa::general::LeadingNumber(text)));
    RequireSameText(read);
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        RequireSameText(value);
    }
    return 0;
}
