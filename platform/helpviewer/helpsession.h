#pragma once
// The help window and its engine inside the help viewer: what OpenHelp and
// CloseHelp (help.h) come to once the viewer is loaded. The viewer brings
// Qt Help and Qt SQL with it, so only it links them.

#include <string_view>

#include "platform/helpviewer/help.h"

namespace harumoa {

// As OpenHelp: shows the help window for `fileName`, making it (and
// registering the file) on first use.
HelpOutcome OpenHelpWindow(std::string_view fileName, HelpCommand command, std::string_view title,
                           std::string_view partialKey = {});

// As CloseHelp.
void CloseHelpWindow();

}  // namespace harumoa
