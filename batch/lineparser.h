#pragma once
// One input line read into the runs it asks for, checked before anything
// runs. The line is read event by event, without a document of it: depth and
// run count are checked as they grow. The answers are those of reading the
// whole line first: a line that is not valid JSON says so even when an earlier
// member was already wrong, and a repeated key keeps its first place and its
// last value.
//
// Nearly every line is plain: runs of known keys with strings that need no
// escape and 0 or 1 for the pattern. Those are read by a reader of their own,
// which gives up on anything else; every other line goes to the JSON
// library's reader, whose messages are the errors.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/today.h"
#include "window/model/controltable.h"

namespace harumoa {

// A text to put into a box, as a part of ParsedLine::textBytes.
struct TypedText {
    ControlId box;
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct RunRequest {
    std::optional<Date> today;
    std::optional<std::int16_t> pattern;
    std::size_t firstText = 0;  // its texts: ParsedLine::texts[firstText, firstText + textCount)
    std::size_t textCount = 0;
};

// Kept from line to line, so that reading a line needs no memory but what
// the longest line before it had.
struct ParsedLine {
    std::optional<std::string> error;  // the line's whole answer
    bool array = false;                // the answer is an array, one outcome a run
    std::vector<RunRequest> runs;
    std::vector<TypedText> texts;
    std::string textBytes;

    std::string_view Text(const TypedText& text) const {
        return std::string_view(textBytes).substr(text.offset, text.size);
    }
    void Clear();
};

void ParseLine(std::string_view line, ParsedLine& into);

// The same, every line read by the JSON library's reader: what ParseLine must
// give for every line, plain or not.
void ParseLineWithJsonLibrary(std::string_view line, ParsedLine& into);

}  // namespace harumoa
