// harumoa-batch: reads JSON Lines of runs on standard input and writes one
// JSON line of results for each (see README). Exit status: 0 every line
// answered, 1 standard input could not be read, 2 standard output could not
// be written.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "batch/batchrunner.h"

int main() {
    harumoa::FdReader in(STDIN_FILENO);
    harumoa::FdWriter out(STDOUT_FILENO);
    const harumoa::BatchResult result = harumoa::RunBatch(in, out);
    switch (result.end) {
        case harumoa::BatchEnd::kAllAnswered:
            return 0;
        case harumoa::BatchEnd::kInputFailed:
            std::fprintf(stderr, "harumoa-batch: cannot read standard input: %s\n",
                         std::strerror(result.error));
            return 1;
        case harumoa::BatchEnd::kOutputFailed:
            std::fprintf(stderr, "harumoa-batch: cannot write standard output: %s\n",
                         std::strerror(result.error));
            return 2;
    }
    return 2;
}
