// Any line read by the runner gives what the JSON library's reader gives: the
// runner's own reader of plain lines either reads a line to the same runs and
// texts, or leaves it to the library. Judged on one line at a time, from
// seeds of plain lines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "batch/lineparser.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool SameRun(const harumoa::ParsedLine& a, const harumoa::RunRequest& runA,
             const harumoa::ParsedLine& b, const harumoa::RunRequest& runB) {
    if (runA.today != runB.today || runA.pattern != runB.pattern ||
        runA.textCount != runB.textCount) {
        return false;
    }
    for (std::size_t i = 0; i < runA.textCount; ++i) {
        const harumoa::TypedText& textA = a.texts[runA.firstText + i];
        const harumoa::TypedText& textB = b.texts[runB.firstText + i];
        if (!(textA.box == textB.box) || a.Text(textA) != b.Text(textB)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    // Read into a line that held another first, as the runner does.
    static harumoa::ParsedLine read;
    harumoa::ParseLine(line, read);
    harumoa::ParsedLine library;
    harumoa::ParseLineWithJsonLibrary(line, library);

    Require(read.error == library.error);
    if (read.error) return 0;
    Require(read.array == library.array);
    Require(read.runs.size() == library.runs.size());
    for (std::size_t i = 0; i < read.runs.size(); ++i) {
        Require(SameRun(read, read.runs[i], library, library.runs[i]));
    }
    return 0;
}
