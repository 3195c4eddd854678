#include "calc/loaninput.h"

#include <stdexcept>
#include <string_view>

#include "platform/numbers.h"

namespace harumoa {
namespace {

constexpr ControlId kPattern = Ctl("cboSimType");

// Which value each text box holds, and whether it is a whole number.
struct Field {
    ControlId box;
    double TypedInput::*value;
    bool whole;
};

constexpr std::array kFields{
    Field{Ctl("txtDebt"), &TypedInput::debt, false},
    Field{Ctl("txtDebtBns"), &TypedInput::bonusDebt, false},
    Field{Ctl("txtKinri"), &TypedInput::rate, false},
    Field{Ctl("txtPayTrm"), &TypedInput::termYears, true},
    Field{Ctl("txtLoanYYYY"), &TypedInput::loanYear, true},
    Field{Ctl("txtLoanMM"), &TypedInput::loanMonth, true},
    Field{Ctl("txtKuriYYYY"), &TypedInput::kuriYear, true},
    Field{Ctl("txtKuriMM"), &TypedInput::kuriMonth, true},
    Field{Ctl("txtDebtKuri"), &TypedInput::kuriAmount, false},
};

constexpr const Field& FieldOf(ControlId box) {
    for (const Field& field : kFields) {
        if (field.box == box) return field;
    }
    throw std::logic_error("not an input box");
}

static_assert([] {
    for (const ControlId box : kTextBoxes) static_cast<void>(FieldOf(box));
    return kFields.size() == kTextBoxes.size();
}());

double Read(const FormAccess& window, const Field& field) {
    const double number = LeadingNumber(window.Text(field.box));
    return field.whole ? RoundHalfEven(number) : number;
}

bool Fits16(double whole) { return ToInt16(whole).has_value(); }

// A whole-number field outside its range; a value that 16 bits cannot hold is
// outside every range.
bool Outside(double whole, double low, double high) {
    return !Fits16(whole) || whole < low || whole > high;
}

CheckFailure Failed(Check check, int currentYear) {
    return CheckFailure{check, CheckMessage(check, currentYear), EntryOf(check).field};
}

}  // namespace

TypedInput ReadAndWriteBack(FormAccess& window) {
    // Reading changes nothing, so every box is read before the first is
    // written; the list comes last.
    TypedInput in;
    for (const ControlId box : kTextBoxes) {
        const Field& field = FieldOf(box);
        in.*field.value = Read(window, field);
    }
    in.pattern = window.ListIndex(kPattern);
    for (const ControlId box : kTextBoxes) window.SetText(box, NumberText(in.*FieldOf(box).value));
    return in;
}

std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& in, int currentYear) {
    const auto fail = [&](Check check) { return Failed(check, currentYear); };
    if (in.debt < 100 || in.debt > 9999) return fail(Check::kDebt);
    if (in.bonusDebt < 0 || in.bonusDebt > in.debt * 0.5) return fail(Check::kBonusDebt);
    if (in.rate < 1 || in.rate > 10) return fail(Check::kRate);
    if (Outside(in.termYears, 10, 50)) return fail(Check::kTerm);
    if (Outside(in.loanYear, currentYear - 50, currentYear)) return fail(Check::kContractYear);
    if (Outside(in.loanMonth, 1, 12)) return fail(Check::kContractMonth);
    if (Outside(in.kuriMonth, 1, 12)) return fail(Check::kKuriMonth);

    // Every field in these month indexes now fits 16 bits, so int arithmetic
    // holds them exactly; a prepayment year beyond 16 bits is reported below
    // as lying past the loan's term.
    const auto term = static_cast<std::int16_t>(in.termYears);
    const int c = static_cast<int>(in.loanYear) * 12 + static_cast<int>(in.loanMonth);
    const bool kuriYearFits = Fits16(in.kuriYear);
    const int d =
        kuriYearFits ? static_cast<int>(in.kuriYear) * 12 + static_cast<int>(in.kuriMonth) : 0;
    if (kuriYearFits && c + 6 >= d) return fail(Check::kHalfYearPaid);
    if (in.kuriAmount < 50 || in.kuriAmount > 300) return fail(Check::kKuriAmount);
    if (!kuriYearFits || d > c + term * 12) return fail(Check::kWithinTerm);
    return LoanInput{in.debt, in.bonusDebt, in.rate, term, in.pattern, in.kuriAmount, c, d};
}

}  // namespace harumoa
