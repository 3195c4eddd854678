#pragma once
// Where a help file may come from: only the program's own help folders, never
// the current directory or a path the caller makes up.

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace harumoa {

// A name without any folder part: no '/', no '\\', not "." or "..", not empty.
bool IsBareFileName(std::string_view name);

// The installed folder, <prefix>/share/harumoa beside <prefix>/bin, found from
// the running program's own folder (in the build tree, share/harumoa beside
// app/).
QStringList HelpFolders();

// The absolute path of the readable file `name` in the first help folder that
// holds one; nothing when the name has a folder part or no folder holds it.
std::optional<QString> FindHelpFile(std::string_view name);

}  // namespace harumoa
