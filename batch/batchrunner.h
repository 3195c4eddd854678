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

// Every line of `in`, answered line by line on `out`, each answer written
// out as soon as it is complete. Stops at the first failure to read or write.
BatchResult RunBatch(ByteReader& in, ByteWriter& out);

}  // namespace harumoa
