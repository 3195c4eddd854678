/*
 * Resets the window by walking kInputs and kResultRows, so a box or row added to those tables is
 * cleared without a change here; the focus is set last.
 */
#include "window/commands/clearform.h"

#include "calc/command/inputboxes.h"
#include "calc/command/resultcells.h"

namespace harumoa {

void ClearForm(FormAccess& window) {
    for (const InputEntry& input : kInputs) window.SetText(BoxOf(input), "");
    window.SetListIndex(Ctl("cboSimType"), 0);
    for (std::size_t column = 0; column < kResultColumns; ++column) {
        for (const ResultRow& row : kResultRows) window.SetCaption(row[column], "0");
    }
    window.SetCaption(kProfitCell, "0");
    window.SetFocus(Ctl("txtDebt"));
}

}  // namespace harumoa
