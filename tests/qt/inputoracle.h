#pragma once
// The random-input test's own model of a calculate command: what the program
// must write back into the boxes and which check must fail first, worked
// out from the typed texts alone, so that a wrong message fails the test as
// surely as a missing one. The boxes and the bounds are the program's own
// tables; how a text reads, how a bound applies and what each rule asks are
// the model's.

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/typedinput.h"

namespace harumoa::testing {

// The boxes in the order the calculation reads and writes them back.
struct TypedBox {
    std::string_view name;
    bool whole;  // read as a whole number, rounded half to even
};
inline constexpr std::array kTypedBoxes = [] {
    std::array<TypedBox, kInputs.size()> boxes{};
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        boxes[i] = {kInputs[i].box, kInputs[i].number == Number::kWhole};
    }
    return boxes;
}();
using Texts = std::array<QString, kTypedBoxes.size()>;

struct ExpectedCheck {
    QString text;
    std::string_view field;
};

// The program's check messages in the order it checks, on kStartDay, as its
// check table holds them.
const std::vector<ExpectedCheck>& Checks();

// The number a text starts with (after spaces, tabs and ideographic spaces:
// a sign, then digits with at most one point, ASCII or full-width), as the
// shortest decimal text: "-0.5", "800", "0" when no number leads.
std::string LeadingDecimal(const QString& text);

double Value(const std::string& decimal);

// The texts as the calculation writes them back.
Texts WrittenBack(const Texts& typed);

// The index in Checks() of the check a run with these written-back texts must
// report, or nothing.
std::optional<std::size_t> FailingCheck(const Texts& written);

// A result cell in its row's pattern: "#,###,##0" and "###,###,##0" group by
// three, "#0" does not; no "-0", no leading zeros.
bool WellFormed(const QString& cell, bool grouped);

}  // namespace harumoa::testing
