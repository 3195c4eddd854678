#include "window/clearform.h"

namespace harumoa {

void ClearForm(FormAccess& window) {
    for (const ControlId box :
         {Ctl("txtDebt"), Ctl("txtDebtBns"), Ctl("txtKinri"), Ctl("txtPayTrm"), Ctl("txtLoanYYYY"),
          Ctl("txtLoanMM"), Ctl("txtKuriYYYY"), Ctl("txtKuriMM"), Ctl("txtDebtKuri")}) {
        window.SetText(box, "");
    }
    window.SetListIndex(Ctl("cboSimType"), 0);
    for (int i = 0; i < 3; ++i) {
        for (const std::string_view row :
             {"lblPayMon", "lblPayBns", "lblPayTrmYer", "lblPayTrmMon", "lblPayAll"}) {
            window.SetCaption(*FindControl(row, i), "0");
        }
    }
    window.SetCaption(Ctl("lblProfit"), "0");
    window.SetFocus(Ctl("txtDebt"));
}

}  // namespace harumoa
