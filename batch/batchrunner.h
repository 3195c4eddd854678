#pragma once
// harumoa-batch: the calculation driven by JSON Lines, for regression tests
// and scripting. Each input line is one run on a fresh window in its start-up
// state, or an array of runs on one window; each gives one output line.

#include <iosfwd>
#include <string>
#include <string_view>

namespace harumoa {

// The output line (without its line feed) for one input line.
std::string RunBatchLine(std::string_view line);

// Every line of `in`, answered line by line on `out`.
void RunBatch(std::istream& in, std::ostream& out);

}  // namespace harumoa
