#include "calc/loaninput.h"

#include <string_view>

#include "platform/numbers.h"

namespace harumoa {
namespace {

constexpr ControlId kDebt = Ctl("txtDebt");
constexpr ControlId kBonusDebt = Ctl("txtDebtBns");
constexpr ControlId kRate = Ctl("txtKinri");
constexpr ControlId kTerm = Ctl("txtPayTrm");
constexpr ControlId kLoanYear = Ctl("txtLoanYYYY");
constexpr ControlId kLoanMonth = Ctl("txtLoanMM");
constexpr ControlId kKuriYear = Ctl("txtKuriYYYY");
constexpr ControlId kKuriMonth = Ctl("txtKuriMM");
constexpr ControlId kPattern = Ctl("cboSimType");
constexpr ControlId kKuriAmount = Ctl("txtDebtKuri");

double ReadNumber(const FormAccess& window, ControlId box) {
    return LeadingNumber(window.Text(box));
}

double ReadWholeNumber(const FormAccess& window, ControlId box) {
    return RoundHalfEven(ReadNumber(window, box));
}

bool Fits16(double whole) { return ToInt16(whole).has_value(); }

// A whole-number field outside its range; a value that 16 bits cannot hold is
// outside every range.
bool Outside(double whole, double low, double high) {
    return !Fits16(whole) || whole < low || whole > high;
}

}  // namespace

TypedInput ReadAndWriteBack(FormAccess& window) {
    TypedInput in;
    in.debt = ReadNumber(window, kDebt);
    in.bonusDebt = ReadNumber(window, kBonusDebt);
    in.rate = ReadNumber(window, kRate);
    in.termYears = ReadWholeNumber(window, kTerm);
    in.loanYear = ReadWholeNumber(window, kLoanYear);
    in.loanMonth = ReadWholeNumber(window, kLoanMonth);
    in.kuriYear = ReadWholeNumber(window, kKuriYear);
    in.kuriMonth = ReadWholeNumber(window, kKuriMonth);
    in.pattern = window.ListIndex(kPattern);
    in.kuriAmount = ReadNumber(window, kKuriAmount);

    window.SetText(kDebt, NumberText(in.debt));
    window.SetText(kBonusDebt, NumberText(in.bonusDebt));
    window.SetText(kRate, NumberText(in.rate));
    window.SetText(kTerm, NumberText(in.termYears));
    window.SetText(kLoanYear, NumberText(in.loanYear));
    window.SetText(kLoanMonth, NumberText(in.loanMonth));
    window.SetText(kKuriYear, NumberText(in.kuriYear));
    window.SetText(kKuriMonth, NumberText(in.kuriMonth));
    window.SetText(kKuriAmount, NumberText(in.kuriAmount));
    return in;
}

std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& in, int currentYear) {
    const auto fail = [](std::string message, ControlId field) {
        return CheckFailure{std::move(message), field};
    };
    if (in.debt < 100 || in.debt > 9999) {
        return fail("計算可能な借入額の範囲は 100万円～9999万円 です", kDebt);
    }
    if (in.bonusDebt < 0 || in.bonusDebt > in.debt * 0.5) {
        return fail("計算可能なボーナス分借入額の範囲は 借入額の50%以下 です", kBonusDebt);
    }
    if (in.rate < 1 || in.rate > 10) {
        return fail("計算可能な金利の範囲は 1～10％ です", kRate);
    }
    if (Outside(in.termYears, 10, 50)) {
        return fail("計算可能な返済期間の範囲は 10～50年 です", kTerm);
    }
    const int earliestYear = currentYear - 50;
    if (Outside(in.loanYear, earliestYear, currentYear)) {
        return fail("計算可能なローン契約の範囲は " + std::to_string(earliestYear) + "～" +
                        std::to_string(currentYear) + " です",
                    kLoanYear);
    }
    if (Outside(in.loanMonth, 1, 12)) {
        return fail("ローン契約締結の月が正しく入力されていません", kLoanMonth);
    }
    if (Outside(in.kuriMonth, 1, 12)) {
        return fail("繰り上げ予定の月が正しく入力されていません", kKuriMonth);
    }

    // Every field in these month indexes now fits 16 bits, so int arithmetic
    // holds them exactly; a prepayment year beyond 16 bits is reported below
    // as lying past the loan's term.
    const auto term = static_cast<std::int16_t>(in.termYears);
    const int c = static_cast<int>(in.loanYear) * 12 + static_cast<int>(in.loanMonth);
    const bool kuriYearFits = Fits16(in.kuriYear);
    const int d =
        kuriYearFits ? static_cast<int>(in.kuriYear) * 12 + static_cast<int>(in.kuriMonth) : 0;
    if (kuriYearFits && c + 6 >= d) {
        return fail("半年以上返済していないローンに対しては計算できません", kKuriYear);
    }
    if (in.kuriAmount < 50 || in.kuriAmount > 300) {
        return fail("計算可能な繰り上げ額の範囲は 50～300万円 です", kKuriAmount);
    }
    // After the last instalment nothing is left to prepay: the remaining
    // counts would be zero or negative and the instalments divide by zero.
    if (!kuriYearFits || d > c + term * 12) {
        return fail("繰り上げ予定の年月がローンの返済期間を過ぎています", kKuriYear);
    }
    return LoanInput{in.debt, in.bonusDebt, in.rate, term, in.pattern, in.kuriAmount, c, d};
}

}  // namespace harumoa
