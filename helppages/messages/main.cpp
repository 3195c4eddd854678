// Writes the check messages as the program shows them in a given year, one a
// line, for the help's build-time check: the messages page must quote each.
//   harumoa_checkmessages OUTPUT YEAR
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "calc/inputs.h"
#include "calc/loaninput.h"
#include "platform/tooloptions.h"

int main(int argc, char* argv[]) {
    if (const auto status = harumoa::AnswerToolOptions(argc, argv, "harumoa_checkmessages",
                                                       "harumoa_checkmessages OUTPUT YEAR")) {
        return *status;
    }
    int year = 0;
    const std::string_view yearText = argc == 3 ? argv[2] : "";
    const auto [end, error] =
        std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    if (argc != 3 || error != std::errc() || end != yearText.data() + yearText.size()) {
        std::fprintf(stderr, "usage: harumoa_checkmessages OUTPUT YEAR\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (const harumoa::CheckEntry& entry : harumoa::kChecks) {
        out << harumoa::CheckMessage(entry.check, year) << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "harumoa_checkmessages: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
