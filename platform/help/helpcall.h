#pragma once
// The program's help engine, called the way the classic one was: an owner
// window (may be none), the help file's name, a command and its data. The
// name is resolved only inside the program's own help folder.

#include <cstdint>
#include <string_view>

class QWidget;

namespace harumoa {

enum HelpCommand : unsigned {
    kHelpQuit = 2,            // close the help window and let go of the file
    kHelpContents = 3,        // the contents page
    kHelpPartialKey = 0x105,  // the keyword search; data: 0, or a UTF-8 key to start from
};

// Opens (or brings to the front) the one help window. The caller relies on no
// result; a help file that cannot be opened is reported by a message box.
// Needs a QApplication; call from its thread.
void WinHelp(QWidget* owner, std::string_view fileName, unsigned command, std::uintptr_t data);

}  // namespace harumoa
