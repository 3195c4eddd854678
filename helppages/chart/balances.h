#pragma once
// The principal still owed month by month from the prepayment month on, with
// no prepayment and under each pattern: the lines of the patterns page's
// picture.

#include <string>
#include <vector>

#include "calc/loaninput.h"

namespace harumoa::chart {

struct Balance {
    std::string key;    // names the line in the points file
    std::string label;  // the legend's words, as the window names the pattern
    // Yen owed before the first instalment from the prepayment month on, and
    // after each one; the last entry is 0, the loan repaid.
    std::vector<double> owed;
};

// No prepayment, then 毎回の返済額を軽減！, then 残り返済期間を短縮！.
std::vector<Balance> PatternBalances(const LoanInput& loan);

}  // namespace harumoa::chart
