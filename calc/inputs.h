#pragma once
// Every fact of the inputs in two tables, read by the checks, the
// window's typing limits, the help's build-time check, the fuzzers and the
// random-input tests: one row a text box (calc/typedinput.h: what it holds,
// how many characters a person may type), one row a check (here: its bounds
// or its rule, its message and the box at fault). A changed bound or message
// is one row here; a new check is one row and, unless it is a range, its
// rule beside the others.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/ruleinput.h"
#include "calc/typedinput.h"

namespace harumoa {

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

// True when the input fails a check that is more than a range.
using Rule = bool (*)(const RuleInput&);

struct CheckEntry {
    Check check;
    Input field;  // the box checked, which gets the focus when the check fails
    // A range (the box's value must lie within its bounds, both pass), or a
    // rule. Told apart by a flag of its own: under GCC's undefined-behaviour
    // sanitizer, comparing a function's address is no constant expression.
    bool range;
    Bound low, high;
    Rule fails;
    // {low} and {high} stand for the bounds as the message gives them: a
    // share of the loan in percent, a year as the year.
    std::string_view message;

    constexpr bool isRange() const { return range; }
};

constexpr CheckEntry Range(Check check, Input field, Bound low, Bound high,
                           std::string_view message) {
    return {check, field, true, low, high, nullptr, message};
}

constexpr CheckEntry Ruled(Check check, Input field, Rule fails, std::string_view message) {
    return {check, field, false, {}, {}, fails, message};
}

// The prepayment month at least seven months after the contract month. A
// prepayment year beyond 16 bits lies past every term: the last check
// reports it.
constexpr bool HalfYearUnpaid(const RuleInput& in) {
    const Months m = in.months();
    return m.prepaymentYearFits && m.contract + 6 >= m.prepayment;
}

// Past the last instalment nothing is left to prepay, and the remaining
// counts would divide by zero.
constexpr bool PastTheTerm(const RuleInput& in) {
    const Months m = in.months();
    return !m.prepaymentYearFits || m.prepayment > m.lastInstalment;
}

// In the order the checks are made; the first that fails is reported.
inline constexpr std::array kChecks{
    Range(Check::kDebt, Input::kDebt, Fixed(100), Fixed(9999),
          "計算可能な借入額の範囲は {low}万円～{high}万円 です"),
    Range(Check::kBonusDebt, Input::kBonusDebt, Fixed(0), ShareOfDebt(0.5),
          "計算可能なボーナス分借入額の範囲は 借入額の{high}%以下 です"),
    Range(Check::kRate, Input::kRate, Fixed(1), Fixed(10),
          "計算可能な金利の範囲は {low}～{high}％ です"),
    Range(Check::kTerm, Input::kTerm, Fixed(10), Fixed(50),
          "計算可能な返済期間の範囲は {low}～{high}年 です"),
    Range(Check::kContractYear, Input::kContractYear, YearsFromNow(-50), YearsFromNow(0),
          "計算可能なローン契約の範囲は {low}～{high} です"),
    Range(Check::kContractMonth, Input::kContractMonth, Fixed(1), Fixed(12),
          "ローン契約締結の月が正しく入力されていません"),
    Range(Check::kPrepaymentMonth, Input::kPrepaymentMonth, Fixed(1), Fixed(12),
          "繰り上げ予定の月が正しく入力されていません"),
    Ruled(Check::kHalfYearPaid, Input::kPrepaymentYear, HalfYearUnpaid,
          "半年以上返済していないローンに対しては計算できません"),
    Range(Check::kPrepaymentAmount, Input::kPrepaymentAmount, Fixed(50), Fixed(300),
          "計算可能な繰り上げ額の範囲は {low}～{high}万円 です"),
    // Not among the classic checks.
    Ruled(Check::kWithinTerm, Input::kPrepaymentYear, PastTheTerm,
          "繰り上げ予定の年月がローンの返済期間を過ぎています"),
};

constexpr const CheckEntry& EntryOf(Check check) {
    return kChecks[static_cast<std::size_t>(check)];
}

namespace input_table_checks {

consteval bool ChecksInEnumOrder() {
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        if (static_cast<std::size_t>(kChecks[i].check) != i) return false;
    }
    return true;
}
static_assert(ChecksInEnumOrder(), "a check out of its enum's order");

// A rule relies on the boxes it reads to lie within their ranges, and on the
// loan only once the prepayment month is known to lie within the term: each
// rule is run here on a view of nothing that notes what it reads, and must
// come after those boxes' range checks (and the term's rule).
consteval bool RulesComeAfterWhatTheyRead() {
    std::array<bool, kInputs.size()> ranged{};
    bool withinTerm = false;
    for (const CheckEntry& entry : kChecks) {
        if (entry.isRange()) {
            ranged[static_cast<std::size_t>(entry.field)] = true;
            continue;
        }
        const TypedInput nothing{};
        RuleReads reads;
        entry.fails(RuleInput(nothing, reads));
        for (std::size_t i = 0; i < kInputs.size(); ++i) {
            if (reads.boxes[i] && !ranged[i]) return false;
        }
        if (reads.withinTerm && !withinTerm) return false;
        withinTerm = withinTerm || entry.check == Check::kWithinTerm;
    }
    return true;
}
static_assert(RulesComeAfterWhatTheyRead(), "a rule before the checks of what it reads");

}  // namespace input_table_checks

}  // namespace harumoa
