#pragma once
// Draws the lines of balances.h as one chart: principal in 万円 against the
// years since the prepayment, a legend, and where each line ends.

#include <QImage>
#include <QString>
#include <vector>

#include "balances.h"

namespace harumoa::chart {

// Drawn for a 2x screen and for print: the page shows it at half its pixels.
inline constexpr int kChartWidth = 1200;
inline constexpr int kChartHeight = 800;

// `font` is the family every word is set in.
QImage DrawChart(const std::vector<Balance>& lines, const QString& title, const QString& font);

}  // namespace harumoa::chart
