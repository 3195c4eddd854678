/*
 * Turns a loan input into the captions of the result table and writes them straight to the window.
 * Principal and rate give the present instalments, these give what is still owed in the prepayment
 * month, and taking off the prepayment leads either to lower instalments or to fewer months.
 * Caption index 0 is the present state, 1 the state afterwards and 2 the difference. Quantities
 * stay unrounded until display, where the instalments are floored and the totals are built from
 * the floored figures.
 */
#include "calc/resulttable.h"

#include <cmath>
#include <cstdint>

#include "calc/annuity.h"
#include "platform/numbers.h"

namespace harumoa {
namespace {

constexpr std::string_view kYen = "#,###,##0";
constexpr std::string_view kTotal = "###,###,##0";
constexpr std::string_view kCount = "#0";

void Write(FormAccess& window, ControlId label, double value, std::string_view pattern) {
    window.SetCaption(label, FormatByPattern(value, pattern));
}

}  // namespace

void ShowResultTable(FormAccess& window, const LoanInput& in) {
    const double rateMonthly = in.rate / 12;
    const double rateBonus = in.rate / 2;
    // Debts and the prepayment come in units of 10,000 yen: a debt of 800 with 400 of it by bonus
    // gives 4,000,000 yen here.
    const double monthlyPrincipal = (in.debt - in.bonusDebt) * 10000;
    const double bonusPrincipal = in.bonusDebt * 10000;
    const double prepayment = in.kuriAmount * 10000;
    // Instalments already paid; the one due in the prepayment month is not.
    const int paid = in.kuriMonthIndex - in.loanMonthIndex - 1;

    // Counts fit 16 bits: the checks put the prepayment inside the term, so
    // 1 <= Nm <= 594 and 1 <= Nb <= 100.
    const double C =
        LevelPayment(rateMonthly, monthlyPrincipal, static_cast<std::int16_t>(in.termYears * 12));
    const double E =
        LevelPayment(rateBonus, bonusPrincipal, static_cast<std::int16_t>(in.termYears * 2));
    const auto Nm = static_cast<std::int16_t>(in.termYears * 12 - paid);
    // Integer division takes off one bonus instalment for every six monthly ones paid: over 20
    // years, 120 paid leaves 40 - 20 = 20, while 119 paid leaves 21.
    const auto Nb = static_cast<std::int16_t>(in.termYears * 2 - paid / 6);
    const double Lm = RemainingPrincipal(rateMonthly, C, Nm);
    const double Lb = RemainingPrincipal(rateBonus, E, Nb);
    // The prepayment is split by each part's share of the original debt, not of what it still
    // owes. The division needs a debt other than zero.
    const double C2 =
        LevelPayment(rateMonthly, Lm - prepayment * ((in.debt - in.bonusDebt) / in.debt), Nm);
    const double E2 = LevelPayment(rateBonus, Lb - (prepayment * in.bonusDebt) / in.debt, Nb);
    const double A = C + E / 6;
    const double F = Lm + Lb - prepayment;
    const std::int16_t G = MonthsToRepay(rateMonthly, F, A);

    const double shownC = std::floor(C);
    const double shownE = std::floor(E);

    Write(window, Ctl("lblPayMon", 0), shownC, kYen);
    Write(window, Ctl("lblPayBns", 0), shownE, kYen);
    Write(window, Ctl("lblPayTrmYer", 0), Nm / 12, kCount);
    Write(window, Ctl("lblPayTrmMon", 0), Nm % 12, kCount);
    const double total0 = shownC * Nm + shownE * Nb;
    Write(window, Ctl("lblPayAll", 0), total0, kTotal);

    double difference = 0;
    // Only 0 keeps the term; any other value takes the branch below.
    if (in.pattern == 0) {
        // Keep the term, lower every instalment.
        const double shownC2 = std::floor(C2);
        const double shownE2 = std::floor(E2);
        Write(window, Ctl("lblPayMon", 1), shownC2, kYen);
        Write(window, Ctl("lblPayBns", 1), shownE2, kYen);
        Write(window, Ctl("lblPayTrmYer", 1), Nm / 12, kCount);
        Write(window, Ctl("lblPayTrmMon", 1), Nm % 12, kCount);
        Write(window, Ctl("lblPayAll", 1), shownC2 * Nm + shownE2 * Nb, kTotal);
        Write(window, Ctl("lblPayMon", 2), shownC - shownC2, kYen);
        Write(window, Ctl("lblPayBns", 2), shownE - shownE2, kYen);
        window.SetCaption(Ctl("lblPayTrmYer", 2), "0");
        window.SetCaption(Ctl("lblPayTrmMon", 2), "0");
        difference = (shownC - shownC2) * Nm + (shownE - shownE2) * Nb;
    } else {
        // Keep the instalments, shorten the term. One combined principal is
        // repaid at the monthly rate, the bonus instalment counting as a sixth
        // a month; the bonus count follows from G alone.
        Write(window, Ctl("lblPayMon", 1), shownC, kYen);
        Write(window, Ctl("lblPayBns", 1), shownE, kYen);
        Write(window, Ctl("lblPayTrmYer", 1), G / 12, kCount);
        Write(window, Ctl("lblPayTrmMon", 1), G % 12, kCount);
        // With G = 90 this counts 15 bonus instalments: 27969 * 90 + 168878 * 15 = 5,050,380 yen,
        // against 6,733,840 in total0.
        const double total1 = shownC * G + shownE * (G / 6);
        Write(window, Ctl("lblPayAll", 1), total1, kTotal);
        window.SetCaption(Ctl("lblPayMon", 2), "0");
        window.SetCaption(Ctl("lblPayBns", 2), "0");
        // The gap is taken in months before it is split, so 120 - 90 = 30 shows as 2 years 6
        // months; subtracting column by column would give 3 years and -6 months.
        Write(window, Ctl("lblPayTrmYer", 2), (Nm - G) / 12, kCount);
        Write(window, Ctl("lblPayTrmMon", 2), (Nm - G) % 12, kCount);
        difference = total0 - total1;
    }
    Write(window, Ctl("lblPayAll", 2), difference, kTotal);
    // The prepayment is money paid too, so it comes off the fall in the total: 1,683,460 -
    // 1,000,000 = 683,460 yen.
    Write(window, Ctl("lblProfit"), difference - in.kuriAmount * 10000, kTotal);
}

}  // namespace harumoa
