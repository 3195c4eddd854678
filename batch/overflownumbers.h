#pragma once
// A number too large for a double (1e400, a 500-digit integer) stops the JSON
// parser where it stands, so that nothing after it would be read. In the
// place of a value such a number is as wrong as any other number of the wrong
// type, so it is read as a zero of the same length ("0.000"): every key
// rejects that as it rejects the number, and every later position in the
// line, and so every later error message, stays where it was.

#include <optional>
#include <string>
#include <string_view>

namespace harumoa {

// The line with each such number replaced, or nothing if it holds none. A
// number where no value may stand is left as it is: the parser reports it as
// written.
std::optional<std::string> MaskOverflowingNumbers(std::string_view line);

}  // namespace harumoa
