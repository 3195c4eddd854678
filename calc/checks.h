#pragma once
// The checks of a run, in the order they are made, each with the message it
// shows and the field that then gets the focus.

#include <array>
#include <string>
#include <string_view>

#include "window/controltable.h"

namespace harumoa {

enum class Check {
    kDebt,           // loan amount 100 to 9999
    kBonusDebt,      // bonus part 0 to half the loan
    kRate,           // rate 1 to 10 %
    kTerm,           // term 10 to 50 years
    kContractYear,   // contract year within the last 50 years
    kContractMonth,  // contract month 1 to 12
    kKuriMonth,      // prepayment month 1 to 12
    kHalfYearPaid,   // prepayment at least seven months after the contract
    kKuriAmount,     // prepayment 50 to 300
    kWithinTerm,     // prepayment no later than the last instalment
};

struct CheckEntry {
    Check check;
    std::string_view message;  // the contract-year range is filled in (CheckMessage)
    ControlId field;
};

inline constexpr std::array kChecks{
    CheckEntry{Check::kDebt, "計算可能な借入額の範囲は 100万円～9999万円 です", Ctl("txtDebt")},
    CheckEntry{Check::kBonusDebt, "計算可能なボーナス分借入額の範囲は 借入額の50%以下 です",
               Ctl("txtDebtBns")},
    CheckEntry{Check::kRate, "計算可能な金利の範囲は 1～10％ です", Ctl("txtKinri")},
    CheckEntry{Check::kTerm, "計算可能な返済期間の範囲は 10～50年 です", Ctl("txtPayTrm")},
    CheckEntry{Check::kContractYear, "計算可能なローン契約の範囲は {Y-50}～{Y} です",
               Ctl("txtLoanYYYY")},
    CheckEntry{Check::kContractMonth, "ローン契約締結の月が正しく入力されていません",
               Ctl("txtLoanMM")},
    CheckEntry{Check::kKuriMonth, "繰り上げ予定の月が正しく入力されていません", Ctl("txtKuriMM")},
    CheckEntry{Check::kHalfYearPaid, "半年以上返済していないローンに対しては計算できません",
               Ctl("txtKuriYYYY")},
    CheckEntry{Check::kKuriAmount, "計算可能な繰り上げ額の範囲は 50～300万円 です",
               Ctl("txtDebtKuri")},
    // Not among the classic checks: past the last instalment nothing is left
    // to prepay, and the remaining counts would divide by zero.
    CheckEntry{Check::kWithinTerm, "繰り上げ予定の年月がローンの返済期間を過ぎています",
               Ctl("txtKuriYYYY")},
};

constexpr const CheckEntry& EntryOf(Check check) {
    return kChecks[static_cast<std::size_t>(check)];
}

static_assert([] {
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        if (static_cast<std::size_t>(kChecks[i].check) != i) return false;
    }
    return true;
}());

// The message as shown in `currentYear`: the contract-year range reads, in
// 2002, "計算可能なローン契約の範囲は 1952～2002 です".
std::string CheckMessage(Check check, int currentYear);

}  // namespace harumoa
