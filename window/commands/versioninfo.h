#pragma once
// The version box, which start-up and the Help menu show.

#include <string>

namespace harumoa {

// The seven lines of the version box, each but the last ended by LF then CR.
std::string VersionInfoText();
void ShowVersionInfo();

}  // namespace harumoa
