#pragma once
// Where the result table stands in the window: five rows of cells, each row
// an array of the window with one cell per column, and the saving below them.

#include <array>

#include "calc/results.h"
#include "window/model/controltable.h"

namespace harumoa {

using ResultRow = std::array<ControlId, kResultColumns>;

// In the order of ResultTable's rows.
inline constexpr std::array kResultRows{
    ResultRow{Ctl("lblPayMon", 0), Ctl("lblPayMon", 1), Ctl("lblPayMon", 2)},
    ResultRow{Ctl("lblPayBns", 0), Ctl("lblPayBns", 1), Ctl("lblPayBns", 2)},
    ResultRow{Ctl("lblPayTrmYer", 0), Ctl("lblPayTrmYer", 1), Ctl("lblPayTrmYer", 2)},
    ResultRow{Ctl("lblPayTrmMon", 0), Ctl("lblPayTrmMon", 1), Ctl("lblPayTrmMon", 2)},
    ResultRow{Ctl("lblPayAll", 0), Ctl("lblPayAll", 1), Ctl("lblPayAll", 2)},
};
inline constexpr ControlId kProfitCell = Ctl("lblProfit");

}  // namespace harumoa
