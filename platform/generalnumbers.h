#pragma once
// The number conversions of numbers.h done by the general double routines
// alone (std::from_chars, std::to_chars) for every value. numbers.h reads and
// writes the usual numbers without them, and must give the same bits and the
// same text as these for every input; the tests and a fuzzer hold it to that.

#include <string>
#include <string_view>

namespace harumoa::general {

double LeadingNumber(std::string_view text);
std::string NumberText(double value);
std::string FormatByPattern(double value, std::string_view pattern);

}  // namespace harumoa::general
