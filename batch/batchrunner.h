#pragma once
// harumoa-batch: the calculation driven by JSON Lines, for regression tests
// and scripting. Each input line is one run on a fresh window in its start-up
// state, or an array of runs on one window; each gives exactly one output
// line, an error included.

#include <string>
#include <string_view>

#include "batch/byteio.h"

namespace harumoa {

// The output line (without its line feed) for one input line.
std::string RunBatchLine(std::string_view line);

enum class BatchEnd {
    kAllAnswered,
    kInputFailed,   // reading failed; the lines before were answered
    kOutputFailed,  // writing failed; nothing more was run
};

struct BatchResult {
    BatchEnd end = BatchEnd::kAllAnswered;
    int error = 0;  // the errno of the failure
};

// Every line of `in`, answered line by line on `out` in the order of the
// lines, by `jobs` threads (1: this one). The answers are written out in
// large pieces, and whenever the input would have to be waited for, so that
// a caller that writes a line and waits for its answer gets it. Stops at the
// first failure to read or write.
BatchResult RunBatch(ByteReader& in, ByteWriter& out, unsigned jobs = 1);

}  // namespace harumoa
