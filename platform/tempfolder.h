#pragma once
// Where the program may put its temporary files. Qt's own answer,
// QDir::tempPath(), is empty when TMPDIR names a folder that is not there, and
// a path built on it lands in the file system's root; this one is never that.

#include <string>

namespace harumoa {

// The folder for the program's temporary files: TMPDIR when it names a
// writable folder, else /tmp, else XDG_RUNTIME_DIR; never the root or the
// current folder. Empty when none is usable.
std::string TemporaryFolder();

}  // namespace harumoa
