/*
 * Shows the version message, then has the window made and fills it through the Form interface,
 * with FormLoad setting the order.
 */
#include "window/startup.h"

#include "calc/programtitle.h"
#include "platform/message.h"
#include "platform/numbers.h"
#include "platform/today.h"

namespace harumoa {

std::string VersionInfoText() {
    constexpr std::string_view kLineEnd = "\n\r";
    std::string text;
    for (const std::string_view line :
         {ProgramTitle, kRightsNotice, std::string_view(),
          std::string_view("このソフトは以下のサイトからダウンロードできます。"), kDownloadAddress,
          std::string_view()}) {
        text.append(line).append(kLineEnd);
    }
    text += "最初にヘルプをご一読下さい。";
    return text;
}

void ShowVersionInfo() { ShowMessage(VersionInfoText(), kIconInformation, "バージョン情報"); }

void ShowTodayAsPrepaymentDate(FormAccess& window) {
    // Read once, so that year and month belong to the same day even if midnight passes between the
    // two writes.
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
    // Must follow the AddItem calls: MainWindow turns an index not below the list's count into -1,
    // so 0 on an empty list would select nothing.
    window.SetListIndex(pattern, 0);

    ShowTodayAsPrepaymentDate(window);

    window.SetWindowCaption(ProgramTitle);

    constexpr ControlId amount = Ctl("txtDebtKuri");
    window.SetBackColour(amount, kSystemWindowBackground);
    window.SetForeColour(amount, kBlue);
    // In MainWindow this gives Qt::StrongFocus, so Tab reaches the box as well as a click.
    window.SetTabStop(amount, true);

    window.SetHelpFile(kHelpFileName);
}

}  // namespace harumoa
