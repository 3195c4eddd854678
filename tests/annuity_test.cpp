// The three annuity routines against the bank-checkable values of the
// program's worked example.

#include "calc/annuity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace harumoa {
namespace {

// A value printed to a given last digit and then cut ("27969.2841776..."):
// the exact result lies in [printed, printed + lastDigit).
struct PrintedValue {
    const char* name;
    std::function<double()> call;
    double printed;
    double lastDigit;
};

class AnnuityWorkedValue : public ::testing::TestWithParam<PrintedValue> {};

TEST_P(AnnuityWorkedValue, MatchesToTheLastPrintedDigit) {
    const PrintedValue& row = GetParam();
    EXPECT_NEAR(row.call(), row.printed + row.lastDigit / 2, row.lastDigit / 2);
}

// The current monthly and bonus instalments of the worked example: the monthly
// part of 4,000,000 yen at 5.7 % / 12 over 240 months, the bonus part of
// 4,000,000 yen at 5.7 % / 2 over 40 half-years.
double MonthlyInstalment() { return LevelPayment(0.475, 4000000, 240); }
double BonusInstalment() { return LevelPayment(2.85, 4000000, 40); }

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, AnnuityWorkedValue,
    ::testing::Values(PrintedValue{"monthly_instalment", MonthlyInstalment, 27969.2841776, 1e-7},
                      PrintedValue{"bonus_instalment", BonusInstalment, 168878.554170, 1e-6},
                      // What is still owed with 120 monthly and 20 bonus instalments left,
                      // from the unrounded instalments.
                      PrintedValue{
                          "monthly_principal_owed",
                          [] { return RemainingPrincipal(0.475, MonthlyInstalment(), 120); },
                          2553806.92716, 1e-5},
                      PrintedValue{"bonus_principal_owed",
                                   [] { return RemainingPrincipal(2.85, BonusInstalment(), 20); },
                                   2547687.15855, 1e-5},
                      PrintedValue{"one_percent_over_twelve",
                                   [] { return LevelPayment(1, 10000, 12); }, 888.487886783, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    double rate;
    double principal;
    std::function<double()> instalment;
    std::int16_t expected;
};

class MonthsToRepayCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(MonthsToRepayCount, IsTheExactWholeCount) {
    const CountCase& row = GetParam();
    EXPECT_EQ(MonthsToRepay(row.rate, row.principal, row.instalment()), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonthsToRepayCount,
    ::testing::Values(
        // The shortened term of the worked example: principal F and combined
        // monthly instalment A after a prepayment of 1,000,000 yen.
        CountCase{"worked_example_shortened", 0.475, 4101494.0857, [] { return 56115.7099; }, 90},
        // An instalment that repays the principal exactly in 12 periods needs
        // 12, not 13: the quotient must not be rounded up past a whole count.
        CountCase{"exact_repayment_in_twelve", 1, 10000, [] { return LevelPayment(1, 10000, 12); },
                  12},
        // Nothing owed needs no instalment; a credit needs none either, or
        // reads as a negative count, and never fails.
        CountCase{"nothing_owed", 0.475, 0, [] { return 56115.7099; }, 0},
        CountCase{"one_yen_in_credit", 0.475, -1, [] { return 56115.7099; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthsToRepay, NegativePrincipalGivesZeroOrANegativeCount) {
    for (const double principal : {-1000000.0, -4000000.0, -40000000.0}) {
        SCOPED_TRACE(principal);
        EXPECT_LE(MonthsToRepay(0.475, principal, 56115.7099), 0);
    }
    // The further in credit, the more negative the count.
    EXPECT_LT(MonthsToRepay(0.475, -4000000, 56115.7099),
              MonthsToRepay(0.475, -1000000, 56115.7099));
}

TEST(RemainingPrincipal, NothingIsOwedWithNoInstalmentLeft) {
    EXPECT_EQ(RemainingPrincipal(0.475, 27969.2841776, 0), 0.0);
    EXPECT_EQ(RemainingPrincipal(2.85, 168878.554170, 0), 0.0);
    // A count below zero leaves the growth factor at 1 as well.
    EXPECT_EQ(RemainingPrincipal(0.475, 27969.2841776, -3), 0.0);
}

TEST(AnnuityRoutines, OwedPrincipalAndInstalmentAreInverse) {
    // Over the whole term the principal still owed is the principal lent.
    EXPECT_NEAR(RemainingPrincipal(0.475, MonthlyInstalment(), 240), 4000000, 1e-6);
    EXPECT_NEAR(RemainingPrincipal(2.85, BonusInstalment(), 40), 4000000, 1e-6);
    // One period left: the principal plus one period's interest.
    EXPECT_NEAR(LevelPayment(1, 10000, 1), 10100, 1e-9);
}

}  // namespace
}  // namespace harumoa
