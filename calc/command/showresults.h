#pragma once
// The result table written into the window's sixteen result cells, column by
// column and then the saving, each in its row's number pattern.

#include "calc/results.h"
#include "window/model/formaccess.h"

namespace harumoa {

void ShowResults(FormAccess& window, const ResultTable& table);

}  // namespace harumoa
