#pragma once

#include "window/model/formaccess.h"

namespace harumoa {

// Empties every input (today's year and month too), selects the first
// pattern, puts "0" in every result cell and the focus in the loan amount.
void ClearForm(FormAccess& window);

}  // namespace harumoa
