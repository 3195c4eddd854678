/*
 * Turns typed values into a checked LoanInput or the first failure with its finished message.
 * CheckInput walks kChecks in table order; Fails decides each row, resolving range bounds against
 * the loan amount or the current year and comparing month indexes for the two month rules. That
 * order matters, because the month arithmetic casts fields to int that only earlier rows have
 * proved to fit.
 */
#include "calc/loaninput.h"

#include <string_view>

#include "platform/numbers.h"

namespace harumoa {
namespace {

bool Fits16(double whole) { return ToInt16(whole).has_value(); }

// The bound as a number to compare with: for a loan of 3000, a share of 0.5 gives 1500, while
// BoundText shows the same bound as 50.
double ValueOf(Bound bound, const TypedInput& in, int currentYear) {
    switch (bound.kind) {
        case Bound::Kind::kShareOfDebt:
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
            return NumberText(bound.value * 100);
        case Bound::Kind::kYearsFromNow:
            return NumberText(currentYear + static_cast<int>(bound.value));
        case Bound::Kind::kFixed:
            break;
    }
    return NumberText(bound.value);
}

// The month indexes c and d; the contract's fields and the term are checked
// by then (kChecks keeps the month rules last), the prepayment year is not.
struct Months {
    int contract = 0;
    bool prepaymentYearFits = false;  // a year beyond 16 bits lies past every term
    int prepayment = 0;
    int lastInstalment = 0;
};

Months MonthsOf(const TypedInput& in) {
    Months m;
    m.contract = static_cast<int>(in[Input::kContractYear]) * 12 +
                 static_cast<int>(in[Input::kContractMonth]);
    // Tested before the casts below, since converting a double too large for int is undefined;
    // when it fails, `prepayment` stays 0 and must not be used.
    m.prepaymentYearFits = Fits16(in[Input::kPrepaymentYear]);
    if (m.prepaymentYearFits) {
        m.prepayment = static_cast<int>(in[Input::kPrepaymentYear]) * 12 +
                       static_cast<int>(in[Input::kPrepaymentMonth]);
    }
    // A contract of January 2000 has index 24001, so a term of 10 years ends at 24121, January
    // 2010.
    m.lastInstalment = m.contract + static_cast<int>(in[Input::kTerm]) * 12;
    return m;
}

bool Fails(const CheckEntry& entry, const TypedInput& in, int currentYear) {
    switch (entry.rule) {
        case Rule::kRange: {
            const double value = in[entry.field];
            // A whole number that 16 bits cannot hold is outside every range.
            if (EntryOf(entry.field).number == Number::kWhole && !Fits16(value)) return true;
            return value < ValueOf(entry.low, in, currentYear) ||
                   value > ValueOf(entry.high, in, currentYear);
        }
        case Rule::kHalfYearPaid: {
            const Months m = MonthsOf(in);
            // For contract index 24001, July 2000 (24007) fails and August (24008) passes. A year
            // that does not fit passes here and is left for kWithinTerm to report.
            return m.prepaymentYearFits && m.contract + 6 >= m.prepayment;
        }
        case Rule::kWithinTerm: {
            const Months m = MonthsOf(in);
            // The month of the last instalment itself still passes.
            return !m.prepaymentYearFits || m.prepayment > m.lastInstalment;
        }
    }
    return false;
}

}  // namespace

std::string CheckMessage(Check check, int currentYear) {
    const CheckEntry& entry = EntryOf(check);
    std::string message(entry.message);
    // Replaces the first occurrence only, and does nothing when the message lacks the placeholder.
    const auto fill = [&](std::string_view placeholder, Bound bound) {
        const std::size_t at = message.find(placeholder);
        if (at != std::string::npos) {
            message.replace(at, placeholder.size(), BoundText(bound, currentYear));
        }
    };
    fill("{low}", entry.low);
    fill("{high}", entry.high);
    return message;
}

std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& in, int currentYear) {
    for (const CheckEntry& entry : kChecks) {
        if (Fails(entry, in, currentYear)) {
            return CheckFailure{entry.check, CheckMessage(entry.check, currentYear)};
        }
    }
    // With every check passed, the prepayment year is known to fit, so both indexes are real, and
    // the term is a whole number from 10 to 50 that the cast keeps intact.
    const Months m = MonthsOf(in);
    return LoanInput{in[Input::kDebt], in[Input::kBonusDebt],
                     in[Input::kRate], static_cast<std::int16_t>(in[Input::kTerm]),
                     in.pattern,       in[Input::kPrepaymentAmount],
                     m.contract,       m.prepayment};
}

}  // namespace harumoa
