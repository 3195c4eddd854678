/*
 * Turns the arguments into one BatchCommand, from left to right. The first --help, --version or
 * mistake returns at once, so nothing after it is looked at. A complaint is handed back as text
 * rather than printed, and of several --jobs the last one counts.
 */
#include "batch/commandline.h"

#include <charconv>
#include <string_view>

#include "batch/batchlimits.h"

namespace harumoa {
namespace {

constexpr std::string_view kJobs = "--jobs";

BatchCommand Refuse(std::string problem) {
    return {BatchCommand::Action::kRefuse, 1, problem + " (see harumoa-batch --help)"};
}

}  // namespace

std::string BatchUsage() {
    return "Usage: harumoa-batch [--jobs N] < runs.jsonl > answers.jsonl\n"
           "Runs the calculation of harumoa without a screen: one JSON object (a run)\n"
           "or array of objects (runs on one window) a line on standard input, one JSON\n"
           "answer line for each on standard output, in the order of the lines.\n"
           "\n"
           "Options:\n"
           "  --jobs N    answer on N threads (default 1; 0: one for each core);\n"
           "              the answers are the same and in the same order\n"
           "  --help      show this help and exit\n"
           "  --version   show the version and exit\n"
           "\n"
           "Exit status:\n"
           "  0  every input line was answered\n"
           "  1  standard input could not be read; the lines before were answered\n"
           "  2  standard output could not be written, or the command line is wrong\n"
           "\n"
           "See harumoa-batch(1) for the keys of a run and its answer.\n";
}

BatchCommand ReadBatchCommandLine(std::span<const char* const> arguments) {
    BatchCommand command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") return {BatchCommand::Action::kHelp, 1, {}};
        if (argument == "--version") return {BatchCommand::Action::kVersion, 1, {}};
        std::string_view value;
        if (argument == kJobs) {
            if (i + 1 == arguments.size()) return Refuse("--jobs needs a number");
            // The next argument is taken as the number whatever it looks like: `--jobs --help` is
            // refused for its number and shows no help.
            value = arguments[++i];
        } else if (argument.starts_with(kJobs) && argument[kJobs.size()] == '=') {
            // An argument equal to kJobs was dealt with above, so there is a character after the
            // prefix to test. `--jobs=4` leaves `4` here, `--jobs=` leaves an empty value that is
            // refused below, and `--jobs4` falls through to the unknown options.
            value = argument.substr(kJobs.size() + 1);
        } else if (argument.starts_with("-")) {
            return Refuse("unknown option '" + std::string(argument) + "'");
        } else {
            return Refuse("unexpected argument '" + std::string(argument) +
                          "': the runs come on standard input");
        }
        unsigned jobs = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
        // from_chars stops at the first character that is no digit and reports no error for it, so
        // the end is compared too: `8x` gives 8 but stops one short. A sign or a leading space
        // fails at once, and a number too large for unsigned comes back as an error.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
            jobs > kMaxJobs) {
            return Refuse("--jobs takes a number from 0 to " + std::to_string(kMaxJobs) +
                          ", not '" + std::string(value) + "'");
        }
        // A 0 is passed on as it is; the cores are not counted here.
        command.jobs = jobs;
    }
    return command;
}

}  // namespace harumoa
