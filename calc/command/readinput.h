#pragma once
// The first step of the calculate command: the ten inputs read from the
// window in their fixed order, and the nine typed values written back.

#include "calc/loaninput.h"
#include "window/model/formaccess.h"

namespace harumoa {

TypedInput ReadAndWriteBack(FormAccess& window);

}  // namespace harumoa
