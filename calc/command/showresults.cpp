#include "calc/command/showresults.h"

#include <string_view>
#include <type_traits>

#include "calc/command/resultcells.h"
#include "platform/numbers.h"

namespace harumoa {
namespace {

// Each row's pattern, as the result table has always written it; the
// instalments and the totals group their digits by three, the term does not.
constexpr std::string_view kInstalmentPattern = "#,###,##0";
constexpr std::string_view kTotalPattern = "###,###,##0";
constexpr std::string_view kTermPattern = "#0";

}  // namespace

void ShowResults(FormAccess& window, const ResultTable& table) {
    struct Row {
        const ResultTable::Row& values;
        std::string_view pattern;
    };
    // In the order of kResultRows.
    const Row rows[] = {
        {table.monthly, kInstalmentPattern}, {table.bonus, kInstalmentPattern},
        {table.years, kTermPattern},         {table.months, kTermPattern},
        {table.total, kTotalPattern},
    };
    static_assert(std::extent_v<decltype(rows)> == kResultRows.size());
    for (std::size_t column = 0; column < kResultColumns; ++column) {
        for (std::size_t row = 0; row < kResultRows.size(); ++row) {
            window.SetCaption(kResultRows[row][column],
                              FormatByPattern(rows[row].values[column], rows[row].pattern));
        }
    }
    window.SetCaption(kProfitCell, FormatByPattern(table.profit, kTotalPattern));
}

}  // namespace harumoa
