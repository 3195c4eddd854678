#pragma once
// The inputs of one run: as typed (read and normalised), and once checked.

#include <cstdint>
#include <string>
#include <variant>

#include "calc/checks.h"
#include "window/formaccess.h"

namespace harumoa {

// Amounts in 10,000 yen, the rate in percent a year. The whole-number fields
// are already rounded half to even but may lie outside 16 bits, since a
// program can put any text into a box.
struct TypedInput {
    double debt = 0;           // D
    double bonusDebt = 0;      // Bn
    double rate = 0;           // R
    double termYears = 0;      // T
    double loanYear = 0;       // LY
    double loanMonth = 0;      // LM
    double kuriYear = 0;       // KY
    double kuriMonth = 0;      // KM
    std::int16_t pattern = 0;  // S: 0 lowers every instalment, others shorten the term
    double kuriAmount = 0;     // K
};

// Inputs that passed every check: the prepayment month lies at least seven
// months after the contract month and no later than the last instalment.
struct LoanInput {
    double debt, bonusDebt, rate;
    std::int16_t termYears;
    std::int16_t pattern;
    double kuriAmount;
    int loanMonthIndex;  // c = LY * 12 + LM
    int kuriMonthIndex;  // d = KY * 12 + KM
};

struct CheckFailure {
    Check check;
    std::string message;
    ControlId field;
};

// Reads the ten inputs in their fixed order, then writes the nine typed
// values back as number text.
TypedInput ReadAndWriteBack(FormAccess& window);

// The first check that fails, in the program's fixed order, or the checked
// inputs. `currentYear` bounds the contract year.
std::variant<LoanInput, CheckFailure> CheckInput(const TypedInput& typed, int currentYear);

}  // namespace harumoa
