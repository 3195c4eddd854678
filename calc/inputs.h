#pragma once
// Every fact of the inputs in two tables, read by the checks, the
// window's typing limits, the help's build-time check, the fuzzers and the
// random-input tests: one row a text box (what it holds, how many characters
// a person may type), one row a check (its bounds, its message and the box
// at fault). A changed bound or message is one row here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace harumoa {

// The text boxes, in the order they are read, written back and cleared.
enum class Input : std::uint8_t {
    kDebt,              // D, 10,000 yen
    kBonusDebt,         // Bn, the part repaid by bonus instalments, 10,000 yen
    kRate,              // R, percent a year
    kTerm,              // T, years
    kContractYear,      // LY
    kContractMonth,     // LM
    kPrepaymentYear,    // KY
    kPrepaymentMonth,   // KM
    kPrepaymentAmount,  // K, 10,000 yen
};

// How a box's text is read: as typed, or rounded half to even to a whole
// number (which must also fit 16 bits).
enum class Number : std::uint8_t { kDecimal, kWhole };

struct InputEntry {
    Input input;
    std::string_view box;  // the text box's name in the window
    Number number;
    int typingLimit;  // the most characters a person may type or paste
};

inline constexpr std::array kInputs{
    InputEntry{Input::kDebt, "txtDebt", Number::kDecimal, 4},
    InputEntry{Input::kBonusDebt, "txtDebtBns", Number::kDecimal, 4},
    InputEntry{Input::kRate, "txtKinri", Number::kDecimal, 5},
    InputEntry{Input::kTerm, "txtPayTrm", Number::kWhole, 2},
    InputEntry{Input::kContractYear, "txtLoanYYYY", Number::kWhole, 4},
    InputEntry{Input::kContractMonth, "txtLoanMM", Number::kWhole, 2},
    InputEntry{Input::kPrepaymentYear, "txtKuriYYYY", Number::kWhole, 4},
    InputEntry{Input::kPrepaymentMonth, "txtKuriMM", Number::kWhole, 2},
    InputEntry{Input::kPrepaymentAmount, "txtDebtKuri", Number::kDecimal, 3},
};

constexpr const InputEntry& EntryOf(Input input) {
    return kInputs[static_cast<std::size_t>(input)];
}

// A bound of a range check: a fixed number, a share of the loan amount D, or
// a number of years from the current year.
struct Bound {
    enum class Kind : std::uint8_t { kFixed, kShareOfDebt, kYearsFromNow };
    Kind kind = Kind::kFixed;
    double value = 0;
};

constexpr Bound Fixed(double value) { return {Bound::Kind::kFixed, value}; }
constexpr Bound ShareOfDebt(double share) { return {Bound::Kind::kShareOfDebt, share}; }
constexpr Bound YearsFromNow(int years) { return {Bound::Kind::kYearsFromNow, double(years)}; }

// What a check asks of its box: to lie within its bounds (both pass), or one
// of the two rules on the prepayment month, which need the contract month
// and the term checked before them.
enum class Rule : std::uint8_t {
    kRange,
    kHalfYearPaid,  // the prepayment month at least seven months after the contract month
    kWithinTerm,    // the prepayment month no later than the last instalment
};

enum class Check : std::uint8_t {
    kDebt,
    kBonusDebt,
    kRate,
    kTerm,
    kContractYear,
    kContractMonth,
    kPrepaymentMonth,
    kHalfYearPaid,
    kPrepaymentAmount,
    kWithinTerm,
};

struct CheckEntry {
    Check check;
    Input field;  // the box checked, which gets the focus when the check fails
    Rule rule;
    Bound low, high;  // for kRange
    // {low} and {high} stand for the bounds as the message gives them: a
    // share of the loan in percent, a year as the year.
    std::string_view message;
};

// In the order the checks are made; the first that fails is reported.
inline constexpr std::array kChecks{
    CheckEntry{Check::kDebt, Input::kDebt, Rule::kRange, Fixed(100), Fixed(9999),
               "計算可能な借入額の範囲は {low}万円～{high}万円 です"},
    CheckEntry{Check::kBonusDebt, Input::kBonusDebt, Rule::kRange, Fixed(0), ShareOfDebt(0.5),
               "計算可能なボーナス分借入額の範囲は 借入額の{high}%以下 です"},
    CheckEntry{Check::kRate, Input::kRate, Rule::kRange, Fixed(1), Fixed(10),
               "計算可能な金利の範囲は {low}～{high}％ です"},
    CheckEntry{Check::kTerm, Input::kTerm, Rule::kRange, Fixed(10), Fixed(50),
               "計算可能な返済期間の範囲は {low}～{high}年 です"},
    CheckEntry{Check::kContractYear, Input::kContractYear, Rule::kRange, YearsFromNow(-50),
               YearsFromNow(0), "計算可能なローン契約の範囲は {low}～{high} です"},
    CheckEntry{Check::kContractMonth, Input::kContractMonth, Rule::kRange, Fixed(1), Fixed(12),
               "ローン契約締結の月が正しく入力されていません"},
    CheckEntry{Check::kPrepaymentMonth, Input::kPrepaymentMonth, Rule::kRange, Fixed(1), Fixed(12),
               "繰り上げ予定の月が正しく入力されていません"},
    CheckEntry{Check::kHalfYearPaid,
               Input::kPrepaymentYear,
               Rule::kHalfYearPaid,
               {},
               {},
               "半年以上返済していないローンに対しては計算できません"},
    CheckEntry{Check::kPrepaymentAmount, Input::kPrepaymentAmount, Rule::kRange, Fixed(50),
               Fixed(300), "計算可能な繰り上げ額の範囲は {low}～{high}万円 です"},
    // Not among the classic checks: past the last instalment nothing is left
    // to prepay, and the remaining counts would divide by zero.
    CheckEntry{Check::kWithinTerm,
               Input::kPrepaymentYear,
               Rule::kWithinTerm,
               {},
               {},
               "繰り上げ予定の年月がローンの返済期間を過ぎています"},
};

constexpr const CheckEntry& EntryOf(Check check) {
    return kChecks[static_cast<std::size_t>(check)];
}

namespace input_table_checks {

consteval bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (static_cast<std::size_t>(kInputs[i].input) != i) return false;
    }
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        if (static_cast<std::size_t>(kChecks[i].check) != i) return false;
    }
    return true;
}
static_assert(RowsInEnumOrder(), "a row out of its enum's order");

// The month rules read the contract month, the term and the prepayment month
// as whole numbers of 16 bits, which only their checks guarantee.
consteval bool MonthRulesComeLast() {
    bool ranged[kInputs.size()] = {};
    for (const CheckEntry& entry : kChecks) {
        if (entry.rule == Rule::kRange) {
            ranged[static_cast<std::size_t>(entry.field)] = true;
            continue;
        }
        for (const Input needed :
             {Input::kTerm, Input::kContractYear, Input::kContractMonth, Input::kPrepaymentMonth}) {
            if (!ranged[static_cast<std::size_t>(needed)]) return false;
        }
    }
    return true;
}
static_assert(MonthRulesComeLast(), "a month rule before the checks it relies on");

}  // namespace input_table_checks

}  // namespace harumoa
