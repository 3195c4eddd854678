// harumoa-batch: reads JSON Lines of runs on standard input and writes one
// JSON line of results for each (see README). Exit status: 0 every line
// answered, 1 standard input could not be read, 2 standard output could not
// be written or the command line is wrong.
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <thread>

#include "batch/batchrunner.h"
#include "batch/commandline.h"

namespace {

// The cores this process may run on (taskset narrows them), else all there are.
unsigned Cores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&cores));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int main(int argc, char* argv[]) {
    const harumoa::BatchCommand command =
        harumoa::ReadBatchCommandLine(std::span<const char* const>(argv + 1, argv + argc));
    switch (command.action) {
        case harumoa::BatchCommand::Action::kHelp:
            std::fputs(harumoa::BatchUsage().c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        case harumoa::BatchCommand::Action::kVersion:
            std::puts("harumoa-batch " HARUMOA_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 2;
        case harumoa::BatchCommand::Action::kRefuse:
            std::fprintf(stderr, "harumoa-batch: %s\n", command.problem.c_str());
            return 2;
        case harumoa::BatchCommand::Action::kRun:
            break;
    }
    harumoa::FdReader in(STDIN_FILENO);
    harumoa::FdWriter out(STDOUT_FILENO);
    const harumoa::BatchResult result =
        harumoa::RunBatch(in, out, command.jobs == 0 ? Cores() : command.jobs);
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
