/*
 * Blanks the window through FormAccess: texts emptied, first pattern chosen, result captions at
 * "0", focus in txtDebt.
 */
#include "window/clearform.h"

namespace harumoa {

void ClearForm(FormAccess& window) {
    for (const ControlId box : kTextBoxes) window.SetText(box, "");
    window.SetListIndex(Ctl("cboSimType"), 0);
    for (int i = 0; i < 3; ++i) {
        for (const std::string_view row : kResultArrays) {
            // Each name in kResultArrays must exist with indices 0 to 2.
            window.SetCaption(*FindControl(row, i), "0");
        }
    }
    window.SetCaption(Ctl("lblProfit"), "0");
    window.SetFocus(Ctl("txtDebt"));
}

}  // namespace harumoa
