#pragma once
// The calculate command. RunSimulation reads the inputs of the main
// window, writes the typed values back in normalised form, checks them,
// and either reports the first failed check (message box, then focus and the
// whole text selected in the field at fault) or fills the result table.

#include "window/model/formaccess.h"

namespace harumoa {

void RunSimulation(FormAccess& window);

}  // namespace harumoa
