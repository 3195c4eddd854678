// The three annuity routines against the bank-checkable values of the
// program's worked example.

#include "calc/annuity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "testsupport.h"

namespace harumoa {
namespace {

// A worked value as the documentation prints it, cut after its last digit
// ("27969.2841776..."), and the exact double the expression as written gives.
// The build promises those bits on every machine, so they are compared
// exactly; the printed digits tie them to the figures a bank would check.
struct WorkedValue {
    const char* name;
    std::function<double()> call;
    double exact;
    double printed;
    double lastDigit;
};

class AnnuityWorkedValue : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(AnnuityWorkedValue, IsTheExactDoubleOfThePrintedValue) {
    const WorkedValue& row = GetParam();
    EXPECT_EQ(row.call(), row.exact);
    EXPECT_GE(row.exact, row.printed);
    EXPECT_LT(row.exact, row.printed + row.lastDigit);
}

// The current monthly and bonus instalments of the worked example: the monthly
// part of 4,000,000 yen at 0.475 % a month over 240 months, the bonus part of
// 4,000,000 yen at 2.85 % a half-year over 40 half-years.
double MonthlyInstalment() { return LevelPayment(0.475, 4000000, 240); }
double BonusInstalment() { return LevelPayment(2.85, 4000000, 40); }

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, AnnuityWorkedValue,
    ::testing::Values(
        WorkedValue{"monthly_instalment", MonthlyInstalment, 0x1.b50522ff744afp+14, 27969.2841776,
                    1e-7},
        WorkedValue{"bonus_instalment", BonusInstalment, 0x1.49d746ef12179p+17, 168878.554170,
                    1e-6},
        // What is still owed with 120 monthly and 20 bonus instalments left,
        // from the unrounded instalments.
        WorkedValue{"monthly_principal_owed",
                    [] { return RemainingPrincipal(0.475, MonthlyInstalment(), 120); },
                    0x1.37be776ad6818p+21, 2553806.92716, 1e-5},
        WorkedValue{"bonus_principal_owed",
                    [] { return RemainingPrincipal(2.85, BonusInstalment(), 20); },
                    0x1.36ff3944b7d0ep+21, 2547687.15855, 1e-5},
        WorkedValue{"one_percent_over_twelve", [] { return LevelPayment(1, 10000, 12); },
                    0x1.bc3e7312f9768p+9, 888.487886783, 1e-9}),
    testing::RowName{});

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
        CountCase{"one_yen_in_credit", 0.475, -1, [] { return 56115.7099; }, 0},
        // Counts 16 bits cannot hold saturate; an instalment that pays only
        // the interest, or less, never repays and gives the largest count.
        CountCase{"interest_only_never_repays", 1, 1000000, [] { return 10000.0; }, 32767},
        CountCase{"below_the_interest_never_repays", 1, 1000000, [] { return 5000.0; }, 32767},
        CountCase{"beyond_16_bits", 0.001, 1000000, [] { return 10.00001; }, 32767},
        CountCase{"below_16_bits", 0.000001, -1000000, [] { return 1.0; }, -32768}),
    testing::RowName{});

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
