/*
 * Walks the check table over one run's typed values and turns them into a loan only when no entry
 * fails. An entry is either a range, whose bounds may depend on the debt or the year, or a rule
 * that reads the values through a shared RuleInput. The tested bound and the printed one come from
 * the same entry and the same `currentYear`, so they must change together.
 */
#include "calc/loaninput.h"

#include <string_view>

#include "platform/numbers.h"

namespace harumoa {
namespace {

bool Fits16(double whole) { return ToInt16(whole).has_value(); }

double ValueOf(Bound bound, const TypedInput& in, int currentYear) {
    switch (bound.kind) {
        case Bound::Kind::kShareOfDebt:
            // In the debt's own unit: a share of 0.5 on a debt of 800 gives 400.
            return in[Input::kDebt] * bound.value;
        case Bound::Kind::kYearsFromNow:
            return currentYear + static_cast<int>(bound.value);
        case Bound::Kind::kFixed:
            break;
    }
    return bound.value;
}

// A bound as its message gives it.
std::string BoundText(Bound bound, int currentYear) {
    switch (bound.kind) {
        case Bound::Kind::kShareOfDebt:
            // Given as a percentage, not the amount compared: a share of 0.5 reads 50.
            return NumberText(bound.value * 100);
        case Bound::Kind::kYearsFromNow:
            return NumberText(currentYear + static_cast<int>(bound.value));
        case Bound::Kind::kFixed:
            break;
    }
    return NumberText(bound.value);
}

bool OutOfRange(const CheckEntry& entry, const TypedInput& in, int currentYear) {
    const double value = in[entry.field];
    // A whole number that 16 bits cannot hold is outside every range.
    if (EntryOf(entry.field).number == Number::kWhole && !Fits16(value)) return true;
    // Both ends belong to the range: a value equal to a bound passes.
    return value < ValueOf(entry.low, in, currentYear) ||
           value > ValueOf(entry.high, in, currentYear);
}

}  // namespace

std::string CheckMessage(Check check, int currentYear) {
    const CheckEntry& entry = EntryOf(check);
    std::string message(entry.message);
    const auto fill = [&](std::string_view placeholder, Bound bound) {
        const std::size_t at = message.find(placeholder);
        // A message without the placeholder stays as it is.
        if (at != std::string::npos) {
            message.replace(at, placeholder.size(), BoundText(bound, currentYear));
        }
    };
    fill("{low}", entry.low);
    fill("{high}", entry.high);
    return message;
}

std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& in, int currentYear) {
    const RuleInput rules(in);
    // Table order matters: a rule may rely on values that earlier entries have checked.
    for (const CheckEntry& entry : kChecks) {
        const bool fails =
            entry.isRange() ? OutOfRange(entry, in, currentYear) : entry.fails(rules);
        if (fails) return CheckFailure{entry.check, CheckMessage(entry.check, currentYear)};
    }
    // Narrows the term to 16 bits unchecked, so it must follow the whole loop.
    return rules.loan();
}

}  // namespace harumoa
