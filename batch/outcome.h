#pragma once
// A run's outcome and a line's error as the runner writes them: JSON text
// made piece by piece, its members in a fixed order, without a document.

#include <string>
#include <string_view>

#include "platform/message.h"
#include "window/model/headlessform.h"

namespace harumoa {

// {"texts":…,"message":…,"focus":…,"selection":…,"captions":…}
void AppendOutcome(std::string& out, const HeadlessForm& form, const Message* message);

// {"error":"…"}
void AppendError(std::string& out, std::string_view text);

}  // namespace harumoa
