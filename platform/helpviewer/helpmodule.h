#pragma once
// What the help viewer, a module of its own, gives the program that loads it:
// one table of functions under one C name. The two are built from the same
// tree, so the table may carry C++ types; its name changes whenever its
// shape does, so that a viewer left over from another build is refused
// rather than called wrongly.

#include <string_view>

#include "platform/helpviewer/help.h"

namespace harumoa {

struct HelpViewerFunctions {
    HelpOutcome (*open)(std::string_view fileName, HelpCommand command, std::string_view title,
                        std::string_view partialKey);
    void (*close)();
    void (*removeFilesNow)() noexcept;
};

inline constexpr char kHelpViewerEntry[] = "harumoa_help_viewer_v2";

}  // namespace harumoa

// The viewer's one exported symbol, named by kHelpViewerEntry.
extern "C" const harumoa::HelpViewerFunctions* harumoa_help_viewer_v2();
