#pragma once
// Level-payment (annuity) loan mathematics.
//
// Symbols: P principal, A level instalment per period, n number of periods,
// i = rate / 100 the periodic rate, where `rate` is a percentage per period
// (0.475 means 0.475 % a month). x = (1 + i)^n is the growth factor.
//
//   (1)  A = P * i * x / (x - 1)              LevelPayment
//   (2)  P = A * (x - 1) / (i * x)            RemainingPrincipal
//   (3)  n = ceil(ln(A / (A - P * i)) / ln(1 + i))    MonthsToRepay
//
// Worked example (a 4,000,000 yen monthly part at 5.7 % a year over 20 years):
// LevelPayment(0.475, 4000000, 240) = 27969.2841776..., and with 120
// instalments left RemainingPrincipal(0.475, 27969.2841776..., 120) =
// 2553806.92716...
//
// Results are exact IEEE doubles of the expressions as written, evaluated left
// to right; x is built by repeated multiplication, not by pow(), so that every
// machine gets the same bits. No rounding happens here.

#include <cstdint>

namespace harumoa {

// The instalment that repays `principal` in `periods` level instalments.
double LevelPayment(double rate, double principal, std::int16_t periods);

// The principal still owed when `periods` instalments of `instalment` remain.
// With no instalments left nothing is owed.
double RemainingPrincipal(double rate, double instalment, std::int16_t periods);

// How many instalments of `instalment` repay `principal`; a fraction of an
// instalment counts as a whole one. A negative principal gives zero or a
// negative count. A count beyond the 16-bit range saturates; an instalment
// that never repays the principal (no finite count) gives 32767.
std::int16_t MonthsToRepay(double rate, double principal, double instalment);

// The growth factor x after `periods` periods and after `fewer` of them, in
// one pass: x is built step by step, so the one is a step of the other and has
// the bits that building it alone gives. `fewer` is at most `periods`.
struct GrowthFactors {
    double full;
    double fewer;
};
GrowthFactors GrowthFactorsOf(double rate, std::int16_t periods, std::int16_t fewer);

// (1) and (2) for a growth factor x already built.
double LevelPaymentOf(double rate, double principal, double x);
double RemainingPrincipalOf(double rate, double instalment, double x);

}  // namespace harumoa
