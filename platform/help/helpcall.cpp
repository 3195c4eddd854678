#include "platform/help/helpcall.h"

#include "calc/programtitle.h"
#include "platform/message.h"

namespace harumoa {

void WinHelp(QWidget*, std::string_view, unsigned, std::uintptr_t) {
    ShowMessage("ヘルプファイルが見つかりません", kIconExclamation, ProgramTitle);
}

}  // namespace harumoa
