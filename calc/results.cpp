#include "calc/results.h"

#include <cmath>

namespace harumoa {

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
