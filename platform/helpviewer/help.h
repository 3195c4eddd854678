#pragma once
// The program's help: one help window over the help file, opened at its
// contents or at its keyword search, and closed again. The file is named
// without any folder and is looked for only in the program's own help
// folders. Needs a QApplication; call from its thread.
//
// The help viewer is a module of its own, loaded on the first OpenHelp from
// the program's own folders only (helploader.cpp); a viewer that is missing,
// damaged or not this program's is answered as a missing help file.

#include <string_view>

#include "platform/helpcall.h"

namespace harumoa {

// Shows the help window for `fileName` (making it, and registering the file,
// on first use) at the command's place; `title` heads the window. For the
// keyword search, a non-empty `partialKey` is put into the search box.
HelpOutcome OpenHelp(std::string_view fileName, HelpCommand command, std::string_view title,
                     std::string_view partialKey = {});

// Closes the help window and lets go of the help file.
void CloseHelp();

// Removes the help's temporary files at once, from any thread, by system
// calls alone: for a program that must end while its event thread is stuck
// (QuitOnSignals' last rites). The help is of no use afterwards.
void RemoveHelpFilesNow() noexcept;

}  // namespace harumoa
