#pragma once
// The inputs of one run checked: the first check that fails, or the loan.

#include <string>
#include <variant>

#include "calc/inputs.h"
#include "calc/loan.h"

namespace harumoa {

struct CheckFailure {
    Check check;
    std::string message;
};

// The check's message as shown in `currentYear`: in 2002 the contract-year
// range reads "計算可能なローン契約の範囲は 1952～2002 です".
std::string CheckMessage(Check check, int currentYear);

// The first check that fails, in the order of kChecks, or the checked
// inputs: the prepayment month then lies at least seven months after the
// contract month and no later than the last instalment. `currentYear` bounds
// the contract year.
std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& typed, int currentYear);

}  // namespace harumoa
