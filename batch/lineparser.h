#pragma once
// One input line read into the runs it asks for, checked before anything
// runs. The line is read event by event, without a document of it: depth and
// run count are checked as they grow. The answers are those of reading the
// whole line first: a line that is not valid JSON says so even when an earlier
// member was already wrong, and a repeated key keeps its first place and its
// last value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/today.h"
#include "window/model/controltable.h"

namespace harumoa {

struct RunRequest {
    std::optional<Date> today;
    std::vector<std::pair<ControlId, std::string>> texts;
    std::optional<std::int16_t> pattern;
};

struct ParsedLine {
    std::optional<std::string> error;  // the line's whole answer
    bool array = false;                // the answer is an array, one outcome a run
    std::vector<RunRequest> runs;
};

ParsedLine ParseLine(std::string_view line);

}  // namespace harumoa
