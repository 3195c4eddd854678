#pragma once
// The second half of a run, as data: the loan's quantities (calc/loan.h) and
// the values the result table shows for the chosen pattern. Shown amounts
// and totals use the instalments rounded down (floor); the quantities
// themselves are never rounded.
//
// Worked example (800万円, 400万円 of it by bonus, 5.7 % over 20 years from
// 1992/8, 100万円 prepaid in 2002/9): C = 27969.28..., E = 168878.55...,
// Nm = 120, Nb = 20, G = 90; lowering the instalments saves 319,980 yen of
// interest, shortening the term 683,460 yen.

#include <array>
#include <cstdint>

#include "calc/loan.h"

namespace harumoa {

// The result table's columns: the state now, after the prepayment, and the
// difference.
inline constexpr std::size_t kResultColumns = 3;
enum ResultColumn : std::size_t { kCurrent = 0, kAfterPrepayment = 1, kDifference = 2 };

// What the result cells show, before formatting: each row holds the current
// state, the state after the prepayment and the difference.
struct ResultTable {
    using Row = std::array<double, kResultColumns>;
    Row monthly;    // yen
    Row bonus;      // yen
    Row years;      // remaining term, whole years
    Row months;     // remaining term, further months
    Row total;      // remaining total to pay, yen
    double profit;  // interest saved: the fall in the total less the prepayment
};

struct Results {
    Quantities quantities;
    ResultTable shown;
};

Results ComputeResults(const LoanInput& in);

}  // namespace harumoa
