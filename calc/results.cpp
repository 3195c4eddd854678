#include "calc/results.h"

#include <cmath>

#include "calc/annuity.h"

namespace harumoa {
namespace {

// Counts fit 16 bits: the checks put the prepayment inside the term, so
// 1 <= Nm <= 594 and 1 <= Nb <= 100.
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

}  // namespace

Results ComputeResults(const LoanInput& in) {
    const Quantities q = ComputeQuantities(in);
    const double shownC = std::floor(q.C);
    const double shownE = std::floor(q.E);
    const double total0 = shownC * q.Nm + shownE * q.Nb;

    ResultTable t{};
    t.monthly[kCurrent] = shownC;
    t.bonus[kCurrent] = shownE;
    t.years[kCurrent] = q.Nm / 12;
    t.months[kCurrent] = q.Nm % 12;
    t.total[kCurrent] = total0;

    double difference = 0;
    if (in.pattern == 0) {
        // Keep the term, lower every instalment.
        const double shownC2 = std::floor(q.C2);
        const double shownE2 = std::floor(q.E2);
        t.monthly[kAfterPrepayment] = shownC2;
        t.bonus[kAfterPrepayment] = shownE2;
        t.years[kAfterPrepayment] = q.Nm / 12;
        t.months[kAfterPrepayment] = q.Nm % 12;
        t.total[kAfterPrepayment] = shownC2 * q.Nm + shownE2 * q.Nb;
        t.monthly[kDifference] = shownC - shownC2;
        t.bonus[kDifference] = shownE - shownE2;
        t.years[kDifference] = 0;
        t.months[kDifference] = 0;
        difference = (shownC - shownC2) * q.Nm + (shownE - shownE2) * q.Nb;
    } else {
        // Keep the instalments, shorten the term. One combined principal is
        // repaid at the monthly rate, the bonus instalment counting as a sixth
        // a month; the bonus count follows from G alone.
        const double total1 = shownC * q.G + shownE * (q.G / 6);
        t.monthly[kAfterPrepayment] = shownC;
        t.bonus[kAfterPrepayment] = shownE;
        t.years[kAfterPrepayment] = q.G / 12;
        t.months[kAfterPrepayment] = q.G % 12;
        t.total[kAfterPrepayment] = total1;
        t.monthly[kDifference] = 0;
        t.bonus[kDifference] = 0;
        t.years[kDifference] = (q.Nm - q.G) / 12;
        t.months[kDifference] = (q.Nm - q.G) % 12;
        difference = total0 - total1;
    }
    t.total[kDifference] = difference;
    t.profit = difference - in.prepaymentAmount * 10000;
    return Results{q, t};
}

}  // namespace harumoa
