#pragma once
// The inputs of one run: as typed (read and normalised), and once checked.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "calc/inputs.h"

namespace harumoa {

// Each box's value as read: amounts in 10,000 yen, the rate in percent a
// year. The whole-number values are already rounded half to even but may lie
// outside 16 bits, since a program can put any text into a box.
struct TypedInput {
    std::array<double, kInputs.size()> values{};
    std::int16_t pattern = 0;  // S: 0 lowers every instalment, others shorten the term

    double& operator[](Input input) { return values[static_cast<std::size_t>(input)]; }
    double operator[](Input input) const { return values[static_cast<std::size_t>(input)]; }
};

// Inputs that passed every check: the prepayment month lies at least seven
// months after the contract month and no later than the last instalment.
struct LoanInput {
    double debt, bonusDebt, rate;
    std::int16_t termYears;
    std::int16_t pattern;
    double prepaymentAmount;
    int contractMonthIndex;    // c = LY * 12 + LM
    int prepaymentMonthIndex;  // d = KY * 12 + KM
};

struct CheckFailure {
    Check check;
    std::string message;
};

// The check's message as shown in `currentYear`: in 2002 the contract-year
// range reads "計算可能なローン契約の範囲は 1952～2002 です".
std::string CheckMessage(Check check, int currentYear);

// The first check that fails, in the order of kChecks, or the checked
// inputs. `currentYear` bounds the contract year.
std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& typed, int currentYear);

}  // namespace harumoa
