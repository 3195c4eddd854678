#pragma once
// Whether a shared library file can be mapped whole, as the dynamic loader
// will map it. The loader trusts the file's program headers: for a file cut
// short (an interrupted copy, a disk that filled up during an upgrade) it maps
// segments that reach past the file's end, and the first touch of such a page
// kills the program with SIGBUS rather than failing the load.

#include <string>

namespace harumoa {

// What keeps the file at `path` from being loaded whole: no regular file, no
// ELF shared object of this program's kind, or program headers or a loaded
// segment beyond its end. Empty when nothing does.
std::string LibraryFileFault(const std::string& path);

}  // namespace harumoa
