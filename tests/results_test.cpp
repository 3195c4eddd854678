// The result table as data: what ComputeResults gives for checked inputs,
// before any formatting, and the exact bits of its quantities.

#include "calc/results.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/annuity.h"
#include "testsupport.h"

namespace harumoa {
namespace {

using testing::RowName;

// A loan of D 万円 (Bn of it by bonus instalments) at R % over T years,
// contracted in year/month, K 万円 prepaid in year/month.
LoanInput Loan(double D, double Bn, double R, std::int16_t T, int contractYear, int contractMonth,
               int kuriYear, int kuriMonth, double K, std::int16_t pattern) {
    return LoanInput{
        D, Bn, R, T, pattern, K, contractYear * 12 + contractMonth, kuriYear * 12 + kuriMonth};
}

LoanInput WorkedExample(std::int16_t pattern) {
    return Loan(800, 400, 5.7, 20, 1992, 8, 2002, 9, 100, pattern);
}

struct TableCase {
    const char* name;
    LoanInput in;
    ResultTable expected;
};

class ComputedTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ComputedTable, HoldsEveryShownValue) {
    const ResultTable& expected = GetParam().expected;
    const ResultTable shown = ComputeResults(GetParam().in).shown;
    EXPECT_EQ(shown.monthly, expected.monthly);
    EXPECT_EQ(shown.bonus, expected.bonus);
    EXPECT_EQ(shown.years, expected.years);
    EXPECT_EQ(shown.months, expected.months);
    EXPECT_EQ(shown.total, expected.total);
    EXPECT_EQ(shown.profit, expected.profit);
}

// Totals, differences and savings worked out by hand from the instalments and
// counts: a total is the shown (rounded-down) instalment times its count, the
// shortened term's bonus count is G \ 6, and years and months truncate toward
// zero.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ComputedTable,
    ::testing::Values(TableCase{"worked_example_lower_instalments",
                                WorkedExample(0),
                                {{27969, 22493, 5476},
                                 {168878, 135735, 33143},
                                 {10, 10, 0},
                                 {0, 0, 0},
                                 {6733840, 5413860, 1319980},
                                 319980}},
                      TableCase{"worked_example_shorten_term",
                                WorkedExample(1),
                                {{27969, 27969, 0},
                                 {168878, 168878, 0},
                                 {10, 7, 2},
                                 {0, 6, 6},
                                 {6733840, 5050380, 1683460},
                                 683460}},
                      // Every pattern but 0 shortens the term, "no selection" too.
                      TableCase{"no_pattern_selected_shortens",
                                WorkedExample(-1),
                                {{27969, 27969, 0},
                                 {168878, 168878, 0},
                                 {10, 7, 2},
                                 {0, 6, 6},
                                 {6733840, 5050380, 1683460},
                                 683460}},
                      TableCase{"no_bonus_lower_instalments",
                                Loan(800, 0, 5.7, 20, 1992, 8, 2002, 9, 100, 0),
                                {{55938, 44986, 10952},
                                 {0, 0, 0},
                                 {10, 10, 0},
                                 {0, 0, 0},
                                 {6712560, 5398320, 1314240},
                                 314240}},
                      TableCase{"no_bonus_shorten_term",
                                Loan(800, 0, 5.7, 20, 1992, 8, 2002, 9, 100, 1),
                                {{55938, 55938, 0},
                                 {0, 0, 0},
                                 {10, 7, 2},
                                 {0, 7, 5},
                                 {6712560, 5090358, 1622202},
                                 622202}},
                      // The seventh month after the contract: Nm = 234, Nb = 39.
                      TableCase{"seventh_month_shorten_term",
                                Loan(800, 400, 5.7, 20, 1992, 8, 1993, 3, 100, 1),
                                {{27969, 27969, 0},
                                 {168878, 168878, 0},
                                 {19, 15, 4},
                                 {6, 5, 1},
                                 {13130988, 10240605, 2890383},
                                 1890383}},
                      // The last instalment month: Nm = Nb = 1, and the prepayment is more
                      // than is still owed.
                      TableCase{"last_month_lower_instalments",
                                Loan(800, 400, 5.7, 20, 1992, 8, 2012, 8, 100, 0),
                                {{27969, -474406, 502375},
                                 {168878, -345372, 514250},
                                 {0, 0, 0},
                                 {1, 1, 0},
                                 {196847, -819778, 1016625},
                                 16625}},
                      // G = -13: -1 year -1 month, and -13 \ 6 = -2 bonus instalments.
                      TableCase{"last_month_shorten_term",
                                Loan(800, 400, 5.7, 20, 1992, 8, 2012, 8, 100, 1),
                                {{27969, 27969, 0},
                                 {168878, 168878, 0},
                                 {0, -1, 1},
                                 {1, -1, 2},
                                 {196847, -701353, 898200},
                                 -101800}},
                      // G = -197 gives -16 years -5 months (not -17 and 7) and -32 bonus
                      // instalments (not -33).
                      TableCase{"negative_term_truncates",
                                Loan(100, 25, 1, 20, 1992, 8, 2012, 8, 100, 1),
                                {{3449, 3449, 0},
                                 {6911, 6911, 0},
                                 {0, -16, 16},
                                 {1, -5, 6},
                                 {10360, -900605, 910965},
                                 -89035}}),
    RowName{});

TEST(ComputedQuantities, TheWorkedExampleCountsAndTerm) {
    const Quantities q = ComputeResults(WorkedExample(1)).quantities;
    EXPECT_EQ(q.Nm, 120);
    EXPECT_EQ(q.Nb, 20);
    EXPECT_EQ(q.G, 90);
    const Quantities seventh =
        ComputeResults(Loan(800, 400, 5.7, 20, 1992, 8, 1993, 3, 100, 0)).quantities;
    EXPECT_EQ(seventh.Nm, 234);
    EXPECT_EQ(seventh.Nb, 39);
}

// The build promises the same bits on every machine: the expressions are
// evaluated as written, with no fused multiply-add. The loan of 300万円 with
// 100万円 by bonus splits the prepayment by 2/3, where a contracted
// Lm - K x (D - Bn) / D would round once instead of twice and move C2 by one
// unit in the last place.
TEST(ComputedQuantities, AreTheExactBitsOfTheExpressionsAsWritten) {
    const Quantities worked = ComputeResults(WorkedExample(0)).quantities;
    EXPECT_EQ(worked.C, 0x1.b50522ff744b1p+14);  // 27969.28417760...
    EXPECT_EQ(worked.E, 0x1.49d746ef12179p+17);  // 168878.55417085...
    EXPECT_EQ(worked.Lm, 0x1.37be776ad6818p+21);
    EXPECT_EQ(worked.Lb, 0x1.36ff3944b7d0ep+21);
    EXPECT_EQ(worked.C2, 0x1.5f7524dc30bcfp+14);  // 22493.28599620...
    EXPECT_EQ(worked.E2, 0x1.091b868b71a58p+17);  // 135735.05113049...
    EXPECT_EQ(worked.A, 0x1.b6676b7470dfep+15);   // 56115.70987274...
    EXPECT_EQ(worked.F, 0x1.f4abb0af8e526p+21);   // 4101494.08572067...

    const Quantities thirds =
        ComputeResults(Loan(300, 100, 5.7, 20, 1992, 8, 2002, 9, 50, 0)).quantities;
    EXPECT_EQ(thirds.C2, 0x1.42efd025c4e3p+13);
    EXPECT_EQ(thirds.E2, 0x1.e70f377f22ff1p+14);
    EXPECT_EQ(thirds.F, 0x1.592c140d3269fp+20);
    EXPECT_EQ(thirds.G, 82);
}

// Each part's growth factors come from one chain for the whole term and the
// instalments left. Over varied loans within the checks' bounds, every
// quantity has the bits that building each factor alone gives, as the
// routines do when called one by one.
TEST(ComputedQuantities, SharedGrowthFactorsGiveTheBitsOfTheRoutinesOneByOne) {
    std::mt19937 dice(20021);
    const auto between = [&dice](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(dice);
    };
    // To the hundredth, within the bounds of the check's fixed range.
    const auto hundredths = [&between](Check check) {
        const CheckEntry& range = EntryOf(check);
        return between(static_cast<int>(range.low.value * 100),
                       static_cast<int>(range.high.value * 100)) /
               100.0;
    };
    const double share = EntryOf(Check::kBonusDebt).high.value;
    for (int run = 0; run < 4096; ++run) {
        const double D = hundredths(Check::kDebt);
        const double Bn = between(0, static_cast<int>(D * share * 100)) / 100.0;
        const double R = hundredths(Check::kRate);
        const CheckEntry& term = EntryOf(Check::kTerm);
        const auto T = static_cast<std::int16_t>(
            between(static_cast<int>(term.low.value), static_cast<int>(term.high.value)));
        const int c = between(1952 * 12 + 1, 2002 * 12 + 12);
        const int d = between(c + 7, c + T * 12);
        const LoanInput in{D, Bn, R, T, 0, hundredths(Check::kPrepaymentAmount), c, d};
        SCOPED_TRACE(run);
        const Quantities q = ComputeResults(in).quantities;

        const double rm = R / 12;
        const double rb = R / 2;
        const double K = in.prepaymentAmount * 10000;
        const double C = LevelPayment(rm, (D - Bn) * 10000, static_cast<std::int16_t>(T * 12));
        const double E = LevelPayment(rb, Bn * 10000, static_cast<std::int16_t>(T * 2));
        const double Lm = RemainingPrincipal(rm, C, q.Nm);
        const double Lb = RemainingPrincipal(rb, E, q.Nb);
        EXPECT_EQ(q.C, C);
        EXPECT_EQ(q.E, E);
        EXPECT_EQ(q.Lm, Lm);
        EXPECT_EQ(q.Lb, Lb);
        EXPECT_EQ(q.C2, LevelPayment(rm, Lm - K * ((D - Bn) / D), q.Nm));
        EXPECT_EQ(q.E2, LevelPayment(rb, Lb - (K * Bn) / D, q.Nb));
    }
}

}  // namespace
}  // namespace harumoa
