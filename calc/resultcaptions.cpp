/*
 * Writes a computed result table into the window's cells, column by column, with the saving last.
 * Values and cells are paired purely by row position, so the local row list and kResultRows must
 * keep the same order.
 */
#include "calc/resultcaptions.h"

#include <string_view>
#include <type_traits>

#include "platform/numbers.h"

namespace harumoa {
namespace {

constexpr std::string_view kYen = "#,###,##0";
constexpr std::string_view kTotal = "###,###,##0";
constexpr std::string_view kCount = "#0";

}  // namespace

void ShowResults(FormAccess& window, const ResultTable& table) {
    struct Row {
        const ResultTable::Row& values;
        std::string_view pattern;
    };
    // In the order of kResultRows.
    const Row rows[] = {
        {table.monthly, kYen},  {table.bonus, kYen},   {table.years, kCount},
        {table.months, kCount}, {table.total, kTotal},
    };
    // Catches a row added to one list only; two rows swapped would still compile and show values
    // in the wrong cells.
    static_assert(std::extent_v<decltype(rows)> == kResultRows.size());
    for (std::size_t column = 0; column < kResultColumns; ++column) {
        for (std::size_t row = 0; row < kResultRows.size(); ++row) {
            window.SetCaption(kResultRows[row][column],
                              FormatByPattern(rows[row].values[column], rows[row].pattern));
        }
    }
    window.SetCaption(kProfitCell, FormatByPattern(table.profit, kTotal));
}

}  // namespace harumoa
