#pragma once
// Where the program may put its temporary files, and how they go again. Qt's
// own answer, QDir::tempPath(), is empty when TMPDIR names a folder that is
// not there, and a path built on it lands in the file system's root; this one
// is never that.

#include <string>
#include <vector>

namespace harumoa {

// The folders for the program's temporary files, best first: TMPDIR when it
// names a writable folder, /tmp, XDG_RUNTIME_DIR; each once, never the root or
// the current folder. A folder may only look usable (full, or one that refuses
// new folders although it passes the access check, as /proc does for root):
// whoever cannot make their files in one goes on with the next.
std::vector<std::string> TemporaryFolders();

// Removes the folder `path` and everything in it, never through a symbolic
// link into another folder, and leaves as little behind as it can. It makes
// only system calls (no memory, no lock), so that it can run while another
// thread of the program is stuck holding any lock, or while exit() tears the
// program down.
void RemoveFolderTree(const char* path) noexcept;

}  // namespace harumoa
