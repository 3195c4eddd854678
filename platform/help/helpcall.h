#pragma once
// The program's help engine, called the way the classic one was: an owner
// window (may be none), the help file's name, a command and its data. The
// name is resolved only inside the program's own help folder.

#include <cstdint>
#include <string_view>

class QWidget;

namespace harumoa {

enum HelpCommand : unsigned {
    kHelpContents = 3,        // the contents page
    kHelpPartialKey = 0x105,  // the keyword search
};

// Opens (or brings to the front) the one help window. The caller relies on no
// result; a help file that cannot be opened is reported by a message box.
void WinHelp(QWidget* owner, std::string_view fileName, unsigned command, std::uintptr_t data);

}  // namespace harumoa
