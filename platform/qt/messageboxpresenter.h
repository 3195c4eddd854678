#pragma once
// The program's messages as Qt message boxes: modal, one OK button, the
// warning icon for code 48 and the information icon for code 64.

#include <QString>

#include "platform/message.h"

namespace harumoa {

MessagePresenter MessageBoxPresenter();

// The program ends lines with LF then CR, as the classic help-era boxes did;
// Qt would draw the CR as a stray glyph, so every line end becomes one LF.
QString DisplayText(std::string_view text);

}  // namespace harumoa
