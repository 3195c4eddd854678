#include "platform/tempfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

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

// Folders nest no deeper than this in what the program makes.
constexpr int kDeepest = 16;

// Removes everything in the folder open as `folder`. Entries are read straight
// from the kernel (readdir would take memory and a lock).
void EmptyFolder(int folder, int depth) noexcept {
    alignas(struct dirent64) char entries[4096];
    for (;;) {
        const ssize_t got = ::getdents64(folder, entries, sizeof entries);
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            if (::unlinkat(folder, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) continue;
            const int inner =
                ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) {
                if (depth < kDeepest) EmptyFolder(inner, depth + 1);
                ::close(inner);
            }
            ::unlinkat(folder, name, AT_REMOVEDIR);
        }
    }
}

}  // namespace

std::vector<std::string> TemporaryFolders() {
    const char* const candidates[] = {std::getenv("TMPDIR"), "/tmp",
                                      std::getenv("XDG_RUNTIME_DIR")};
    std::vector<std::string> folders;
    for (const char* candidate : candidates) {
        std::string folder = Usable(candidate);
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

void RemoveFolderTree(const char* path) noexcept {
    const int saved = errno;
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        EmptyFolder(folder, 0);
        ::close(folder);
    }
    ::rmdir(path);
    errno = saved;
}

}  // namespace harumoa
