/*
 * Brings the main window to its starting state, with the version box closed before `made` is
 * called and the window touched.
 */
#include "window/commands/startup.h"

#include "calc/programtitle.h"
#include "platform/numbers.h"
#include "platform/today.h"
#include "window/commands/versioninfo.h"

namespace harumoa {

void ShowTodayAsPrepaymentDate(FormAccess& window) {
    // Read once, so that year and month belong to the same day even if midnight passes between the
    // two SetText calls.
    const Date today = Today();
    window.SetText(Ctl("txtKuriYYYY"), NumberText(today.year));
    window.SetText(Ctl("txtKuriMM"), NumberText(today.month));
}

void FormLoad(const std::function<Form&()>& made) {
    ShowVersionInfo();
    Form& window = made();
    window.MoveTo(kWindowLeftTwips, kWindowTopTwips);

    constexpr ControlId pattern = Ctl("cboSimType");
    window.AddItem(pattern, kPatternLowerInstalments);
    window.AddItem(pattern, kPatternShortenTerm);
    // Comes after both AddItem calls, so that index 0 has an entry to select.
    window.SetListIndex(pattern, 0);

    ShowTodayAsPrepaymentDate(window);

    window.SetWindowCaption(ProgramTitle);

    constexpr ControlId amount = Ctl("txtDebtKuri");
    window.SetBackColour(amount, kSystemWindowBackground);
    window.SetForeColour(amount, kBlue);
    window.SetTabStop(amount, true);

    window.SetHelpFile(kHelpFileName);
}

}  // namespace harumoa
