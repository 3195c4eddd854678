#include "platform/helpviewer/privatefolder.h"

#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <vector>

#include "platform/tempfolder.h"

namespace harumoa {
namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;  // on with the rest: leave as little behind as can be
}

}  // namespace

std::unique_ptr<PrivateFolder> PrivateFolder::Make(const std::string& prefix) {
    const std::string folder = TemporaryFolder();
    if (folder.empty()) return nullptr;
    std::string pattern = folder + '/' + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return nullptr;
    return std::unique_ptr<PrivateFolder>(new PrivateFolder(name.data()));
}

void PrivateFolder::remove() noexcept {
    if (removed_) return;
    removed_ = true;
    // Deepest first, and never through a symbolic link into another folder.
    ::nftw(path_.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
}

}  // namespace harumoa
