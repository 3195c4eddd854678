#pragma once
// The first step of the calculate command: the inputs read from the
// window in their fixed order (the boxes of kInputs, then the pattern), and
// the typed values written back.

#include "calc/loaninput.h"
#include "window/model/formaccess.h"

namespace harumoa {

TypedInput ReadAndWriteBack(FormAccess& window);

}  // namespace harumoa
