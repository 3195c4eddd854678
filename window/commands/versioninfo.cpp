/*
 * Builds the version box's text and shows it with the information icon.
 */
#include "window/commands/versioninfo.h"

#include <string_view>

#include "calc/programtitle.h"
#include "platform/message.h"
#include "window/model/controltable.h"

namespace harumoa {

std::string VersionInfoText() {
    constexpr std::string_view kLineEnd = "\n\r";
    std::string text;
    // The elements of a braced list must share one type, hence the explicit string_view round the
    // literal and for the empty lines.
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

}  // namespace harumoa
