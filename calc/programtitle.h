#pragma once

#include <string_view>

namespace harumoa {

// The caption of the window and of every message box but the version box.
inline constexpr std::string_view ProgramTitle = "ハルモア v2.1c";

}  // namespace harumoa
