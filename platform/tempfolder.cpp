#include "platform/tempfolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace harumoa {
namespace {

// The folder `name` resolved, when it is one the program may write into;
// empty otherwise. A relative name is refused, since it names a place under
// whatever the current folder happens to be.
std::string Usable(const char* name) {
    if (name == nullptr || name[0] != '/') return {};
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name, nullptr),
                                                               &std::free);
    if (!resolved) return {};
    const std::string folder(resolved.get());
    struct stat status {};
    if (folder == "/" || ::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        ::access(folder.c_str(), W_OK | X_OK) != 0) {
        return {};
    }
    return folder;
}

}  // namespace

std::string TemporaryFolder() {
    const char* const candidates[] = {std::getenv("TMPDIR"), "/tmp",
                                      std::getenv("XDG_RUNTIME_DIR")};
    for (const char* candidate : candidates) {
        std::string folder = Usable(candidate);
        if (!folder.empty()) return folder;
    }
    return {};
}

}  // namespace harumoa
