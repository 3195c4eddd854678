#pragma once
// What each command of the main window does. The calculation, the clear
// command and the version box run on the window model; printing, closing
// and opening the help are the front end's, and what came of them is told
// to the user here.

#include <string_view>

#include "platform/helpcall.h"
#include "platform/printoutcome.h"
#include "window/commands/commandtable.h"
#include "window/model/formaccess.h"

namespace harumoa {

// The window that the commands run on, as only its front end can serve it.
class CommandWindow {
  public:
    virtual FormAccess& controls() = 0;
    // Prints the window's image without waiting; the outcome is for
    // ReportPrint once it is known.
    virtual void printWindow() = 0;
    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;
    virtual HelpOutcome openHelp(HelpCommand command, std::string_view title) = 0;

  protected:
    ~CommandWindow() = default;
};

void Perform(Command command, CommandWindow& window);

// Tells the user when a print did not reach a printer.
void ReportPrint(PrintOutcome outcome);

}  // namespace harumoa
