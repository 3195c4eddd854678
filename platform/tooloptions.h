#pragma once
// The options every small program of the project answers, the build's and
// the benchmarks' tools alike: --help prints the usage on standard output,
// --version the program's name and the project's version, and any other
// first argument that starts with '-' is refused in one line.

#include <optional>
#include <string_view>

namespace harumoa {

// The exit status when the program is to end at once (0 after --help or
// --version, 2 for an option it does not know), or nothing to go on with its
// arguments.
std::optional<int> AnswerToolOptions(int argc, const char* const argv[], std::string_view name,
                                     std::string_view usage);

}  // namespace harumoa
