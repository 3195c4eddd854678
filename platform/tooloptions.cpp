/*
 * Judges the first argument alone, which yields an exit status, or nothing when the program should
 * carry on.
 */
#include "platform/tooloptions.h"

#include <cstdio>
#include <string>

namespace harumoa {

std::optional<int> AnswerToolOptions(int argc, const char* const argv[], std::string_view name,
                                     std::string_view usage) {
    if (argc < 2) return std::nullopt;
    const std::string_view first = argv[1];
    if (first == "--help") {
        // The length goes along because a string_view need not end in a null.
        std::printf("usage: %.*s\n", static_cast<int>(usage.size()), usage.data());
        // A failed flush, as on a full disk, turns the status into 2.
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (first == "--version") {
        std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), HARUMOA_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    // A lone "-" or an empty argument is no option and falls through to nullopt.
    if (first.size() > 1 && first.front() == '-') {
        const std::string option(first);
        std::fprintf(stderr, "%.*s: unknown option '%s' (see %.*s --help)\n",
                     static_cast<int>(name.size()), name.data(), option.c_str(),
                     static_cast<int>(name.size()), name.data());
        return 2;
    }
    return std::nullopt;
}

}  // namespace harumoa
