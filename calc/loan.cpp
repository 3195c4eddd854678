#include "calc/loan.h"

#include "calc/annuity.h"

namespace harumoa {

Quantities ComputeQuantities(const LoanInput& in) {
    const double rateMonthly = in.rate / 12;
    const double rateBonus = in.rate / 2;
    const double monthlyPrincipal = (in.debt - in.bonusDebt) * 10000;
    const double bonusPrincipal = in.bonusDebt * 10000;
    const double prepayment = in.prepaymentAmount * 10000;
    // Instalments already paid; the one due in the prepayment month is not.
    const int paid = in.prepaymentMonthIndex - in.contractMonthIndex - 1;

    Quantities q{};
    q.Nm = static_cast<std::int16_t>(in.termYears * 12 - paid);
    q.Nb = static_cast<std::int16_t>(in.termYears * 2 - paid / 6);
    // The instalments still to pay are fewer than the whole term's, so each
    // part's factors come from one chain (LevelPayment and RemainingPrincipal
    // would build the same factors one by one).
    const GrowthFactors monthly =
        GrowthFactorsOf(rateMonthly, static_cast<std::int16_t>(in.termYears * 12), q.Nm);
    const GrowthFactors bonus =
        GrowthFactorsOf(rateBonus, static_cast<std::int16_t>(in.termYears * 2), q.Nb);
    q.C = LevelPaymentOf(rateMonthly, monthlyPrincipal, monthly.full);
    q.E = LevelPaymentOf(rateBonus, bonusPrincipal, bonus.full);
    q.Lm = RemainingPrincipalOf(rateMonthly, q.C, monthly.fewer);
    q.Lb = RemainingPrincipalOf(rateBonus, q.E, bonus.fewer);
    q.C2 = LevelPaymentOf(rateMonthly, q.Lm - prepayment * ((in.debt - in.bonusDebt) / in.debt),
                          monthly.fewer);
    q.E2 = LevelPaymentOf(rateBonus, q.Lb - (prepayment * in.bonusDebt) / in.debt, bonus.fewer);
    q.A = q.C + q.E / 6;
    q.F = q.Lm + q.Lb - prepayment;
    q.G = MonthsToRepay(rateMonthly, q.F, q.A);
    return q;
}

}  // namespace harumoa
