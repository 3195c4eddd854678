#pragma once
// The loan of one run once its inputs have passed the checks, and the
// quantities that follow from it: where the monthly and the bonus annuity
// stand in the prepayment month, and both patterns' prepayment.
//
// Symbols (money in yen, counts of instalments):
//   C, E    the current monthly and bonus instalments
//   Nm, Nb  the monthly and bonus instalments still to pay, counting the one
//           due in the prepayment month
//   Lm, Lb  the principal still owed on the monthly and on the bonus part
//   C2, E2  the instalments after the prepayment, the term kept
//   A       the combined monthly instalment C + E / 6
//   F       the whole principal after the prepayment
//   G       the months that repay F with A, the instalments kept
// The quantities are never rounded.

#include <cstdint>

namespace harumoa {

// Amounts in 10,000 yen, the rate in percent a year.
struct LoanInput {
    double debt, bonusDebt, rate;
    std::int16_t termYears;
    std::int16_t pattern;  // S: 0 lowers every instalment, others shorten the term
    double prepaymentAmount;
    int contractMonthIndex;    // c = LY * 12 + LM
    int prepaymentMonthIndex;  // d = KY * 12 + KM
};

struct Quantities {
    double C, E;
    std::int16_t Nm, Nb;
    double Lm, Lb, C2, E2, A, F;
    std::int16_t G;
};

// For a prepayment month at least seven months after the contract month and
// no later than the last instalment, which the checks make sure of: the
// counts then fit 16 bits (1 <= Nm <= 594, 1 <= Nb <= 100).
Quantities ComputeQuantities(const LoanInput& in);

}  // namespace harumoa
