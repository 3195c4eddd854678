#include "balances.h"

#include <algorithm>
#include <stdexcept>

#include "calc/annuity.h"
#include "calc/results.h"

namespace harumoa::chart {

std::vector<Balance> PatternBalances(const LoanInput& loan) {
    const Quantities q = ComputeResults(loan).quantities;
    const double monthlyRate = loan.rate / 12;
    const double bonusRate = loan.rate / 2;
    const int paid = loan.prepaymentMonthIndex - loan.contractMonthIndex - 1;

    // Both parts keep their term, so each owes what its instalments left are
    // worth; a bonus instalment falls due with every sixth monthly one, as the
    // program counts them.
    const auto levelParts = [&](double monthly, double bonus) {
        std::vector<double> owed;
        for (int month = 0; month <= q.Nm; ++month) {
            const int bonusLeft = q.Nb - ((paid + month) / 6 - paid / 6);
            owed.push_back(
                RemainingPrincipal(monthlyRate, monthly, static_cast<std::int16_t>(q.Nm - month)) +
                RemainingPrincipal(bonusRate, bonus, static_cast<std::int16_t>(bonusLeft)));
        }
        return owed;
    };

    // One principal, the combined instalment each month at the monthly rate;
    // the last instalment pays only what is left. Counting the months here
    // rather than taking G checks the one against the other.
    std::vector<double> shortened{q.F};
    while (shortened.back() > 0) {
        if (static_cast<int>(shortened.size()) > q.Nm) {
            throw std::runtime_error("the shortened loan is not repaid within the term");
        }
        shortened.push_back(std::max(shortened.back() * (1 + monthlyRate / 100) - q.A, 0.0));
    }
    if (static_cast<int>(shortened.size()) - 1 != q.G) {
        throw std::runtime_error("the shortened loan's months disagree with the calculation's G");
    }

    return {
        {"none", "繰り上げ返済をしない場合", levelParts(q.C, q.E)},
        {"reduce", "毎回の返済額を軽減！", levelParts(q.C2, q.E2)},
        {"shorten", "残り返済期間を短縮！", shortened},
    };
}

}  // namespace harumoa::chart
