// Writes the limits of the inputs as the program holds them, for the help's
// build-time check and for the benchmark's own model of a run:
//   harumoa_typinglimits LIMITS CHECKS
// LIMITS: the text boxes in the order the calculation reads them, one a line
// of tab-separated fields: its name, the most characters it takes as the
// window limits typing, and how its text is read (decimal, or whole: rounded
// half to even).
// CHECKS: the checks in the order they are made, one a line of tab-separated
// fields: the box at fault, the low bound's kind and value, the high bound's
// kind and value, and the message with {low} and {high} standing for the
// bounds. A bound's kind is fixed (a number), share (of the loan amount) or
// years (from the current year); a check that is a rule rather than a range
// gives "rule" for both kinds and no values.
#include <cstdio>
#include <fstream>
#include <string_view>

#include "calc/inputs.h"
#include "platform/numbers.h"
#include "platform/tooloptions.h"

namespace {

std::string_view KindOf(const harumoa::Bound& bound) {
    switch (bound.kind) {
        case harumoa::Bound::Kind::kShareOfDebt:
            return "share";
        case harumoa::Bound::Kind::kYearsFromNow:
            return "years";
        case harumoa::Bound::Kind::kFixed:
            break;
    }
    return "fixed";
}

bool Written(std::ofstream& out, const char* path) {
    out.close();
    if (out) return true;
    std::fprintf(stderr, "harumoa_typinglimits: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = harumoa::AnswerToolOptions(argc, argv, "harumoa_typinglimits",
                                                       "harumoa_typinglimits LIMITS CHECKS")) {
        return *status;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: harumoa_typinglimits LIMITS CHECKS\n");
        return 2;
    }
    std::ofstream limits(argv[1], std::ios::binary);
    for (const harumoa::InputEntry& entry : harumoa::kInputs) {
        limits << entry.box << '\t' << entry.typingLimit << '\t'
               << (entry.number == harumoa::Number::kWhole ? "whole" : "decimal") << '\n';
    }
    std::ofstream checks(argv[2], std::ios::binary);
    for (const harumoa::CheckEntry& entry : harumoa::kChecks) {
        checks << harumoa::EntryOf(entry.field).box;
        for (const harumoa::Bound& bound : {entry.low, entry.high}) {
            if (entry.isRange()) {
                checks << '\t' << KindOf(bound) << '\t' << harumoa::NumberText(bound.value);
            } else {
                checks << "\trule\t";
            }
        }
        checks << '\t' << entry.message << '\n';
    }
    return Written(limits, argv[1]) && Written(checks, argv[2]) ? 0 : 1;
}
