/*
 * Evaluates the level-payment formulas in plain doubles. LevelPayment and RemainingPrincipal each
 * build a growth factor and hand it to their Of forms, while GrowthFactorsOf yields two factors
 * from one loop for callers that need both. Every loop multiplies by the same expression in the
 * same order, which keeps the results bit-identical whichever route is taken.
 */
#include "calc/annuity.h"

#include <cmath>
#include <limits>

namespace harumoa {
namespace {

double GrowthFactor(double rate, std::int16_t periods) {
    double x = 1;
    // The factor is evaluated afresh in every pass, exactly as the program
    // always has; an int counter cannot wrap at 32767.
    for (int i = 1; i <= periods; ++i) x = x * (1 + rate / 100);
    return x;
}

}  // namespace

double LevelPaymentOf(double rate, double principal, double x) {
    return principal * rate * x / 100 / (x - 1);
}

double RemainingPrincipalOf(double rate, double instalment, double x) {
    return instalment / rate / x * 100 * (x - 1);
}

double LevelPayment(double rate, double principal, std::int16_t periods) {
    return LevelPaymentOf(rate, principal, GrowthFactor(rate, periods));
}

double RemainingPrincipal(double rate, double instalment, std::int16_t periods) {
    return RemainingPrincipalOf(rate, instalment, GrowthFactor(rate, periods));
}

GrowthFactors GrowthFactorsOf(double rate, std::int16_t periods, std::int16_t fewer) {
    double x = 1;
    double atFewer = 1;
    for (int i = 1; i <= periods; ++i) {
        x = x * (1 + rate / 100);
        // A `fewer` of zero never matches, so its factor stays 1, that of no periods.
        if (i == fewer) atFewer = x;
    }
    return {x, atFewer};
}

std::int16_t MonthsToRepay(double rate, double principal, double instalment) {
    const double d = instalment - principal / 100 * rate;
    const double y = std::log(instalment / d);
    const double z = y / std::log(1 + rate / 100);
    // Negated floor is the ceiling: z = 10.2 gives 11.
    const double count = -std::floor(-z);
    constexpr double kMin = std::numeric_limits<std::int16_t>::min();
    constexpr double kMax = std::numeric_limits<std::int16_t>::max();
    // With d at zero the count is infinite, and with d negative the logarithm is NaN; both must be
    // caught before the cast, which is undefined for them.
    if (std::isnan(count) || count > kMax) return static_cast<std::int16_t>(kMax);
    if (count < kMin) return static_cast<std::int16_t>(kMin);
    return static_cast<std::int16_t>(count);
}

}  // namespace harumoa
