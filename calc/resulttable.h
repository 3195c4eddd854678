#pragma once
// The second half of a run: the loan as a monthly and a half-yearly bonus
// annuity, where both stand in the prepayment month, the prepayment under the
// chosen pattern, and the sixteen captions of the result table.

#include "calc/loaninput.h"

namespace harumoa {

void ShowResultTable(FormAccess& window, const LoanInput& in);

}  // namespace harumoa
