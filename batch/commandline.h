#pragma once
// harumoa-batch's command line, read before any input is: what to do, or the
// one-line complaint about it.

#include <span>
#include <string>

namespace harumoa {

struct BatchCommand {
    enum class Action { kRun, kHelp, kVersion, kRefuse };
    Action action = Action::kRun;
    unsigned jobs = 1;    // 0: as many as there are cores
    std::string problem;  // for kRefuse, without the program's name
};

BatchCommand ReadBatchCommandLine(std::span<const char* const> arguments);

// What --help prints.
std::string BatchUsage();

}  // namespace harumoa
