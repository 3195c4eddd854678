#pragma once

namespace harumoa {

// What came of printing the window, for the user to be told.
enum class PrintOutcome {
    kPrinted,    // the job is with the printer's queue
    kNoPrinter,  // no printer is named and there is no print server, or it has no default
    kFailed,     // the page could not be drawn, the queue refused the job, the print
                 // server did not answer in time, or the job was abandoned
};

}  // namespace harumoa
