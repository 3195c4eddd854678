#pragma once
// What the rule of a check reads of a run's input. Every rule reads through
// this view, which notes what it was asked for: the check table runs each
// rule on a view of nothing before the program is built, and so holds every
// rule to coming after the checks of what it reads (calc/inputs.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/loan.h"
#include "calc/typedinput.h"

namespace harumoa {

// The month indexes c and d, and the month of the last instalment.
struct Months {
    int contract = 0;
    bool prepaymentYearFits = false;  // a year beyond 16 bits lies past every term
    int prepayment = 0;
    int lastInstalment = 0;
};

// What a rule asked for, noted when a rule is run on a view of nothing.
struct RuleReads {
    std::array<bool, kInputs.size()> boxes{};
    bool withinTerm = false;  // the loan, whose prepayment month lies within the term
};

class RuleInput {
  public:
    explicit constexpr RuleInput(const TypedInput& typed) : typed_(typed) {}
    // A view of `nothing` that notes in `reads` what a rule asks for.
    constexpr RuleInput(const TypedInput& nothing, RuleReads& reads)
        : typed_(nothing), reads_(&reads) {}

    // A box's value, which the rule relies on to lie within its checked range.
    constexpr double operator[](Input input) const {
        if (reads_) reads_->boxes[static_cast<std::size_t>(input)] = true;
        return typed_[input];
    }

    // Reads the contract's year and month, the term and the prepayment month;
    // the prepayment year may be anything.
    constexpr Months months() const {
        const auto whole = [](double value) { return static_cast<int>(value); };
        Months m;
        m.contract =
            whole((*this)[Input::kContractYear]) * 12 + whole((*this)[Input::kContractMonth]);
        const double year = typed_[Input::kPrepaymentYear];  // rounded already
        m.prepaymentYearFits = year >= INT16_MIN && year <= INT16_MAX;
        if (m.prepaymentYearFits) {
            m.prepayment = whole(year) * 12 + whole((*this)[Input::kPrepaymentMonth]);
        }
        m.lastInstalment = m.contract + whole((*this)[Input::kTerm]) * 12;
        return m;
    }

    // The checked loan: every box, and a prepayment month within the term.
    constexpr LoanInput loan() const {
        if (reads_) reads_->withinTerm = true;
        const Months m = months();
        return LoanInput{(*this)[Input::kDebt],
                         (*this)[Input::kBonusDebt],
                         (*this)[Input::kRate],
                         static_cast<std::int16_t>((*this)[Input::kTerm]),
                         typed_.pattern,
                         (*this)[Input::kPrepaymentAmount],
                         m.contract,
                         m.prepayment};
    }

    constexpr Quantities quantities() const {
        const LoanInput in = loan();
        if (reads_) return {};
        return ComputeQuantities(in);
    }

  private:
    const TypedInput& typed_;
    RuleReads* reads_ = nullptr;
};

}  // namespace harumoa
