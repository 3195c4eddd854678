#include "platform/helpviewer/privatefolder.h"

#include <limits.h>
#include <stdlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/tempfolder.h"

namespace harumoa {
namespace {

// Each folder's path, copied where RemoveAllNow can read it without a lock.
// A slot is claimed (kWriting) before its path is written and handed back only
// once no one removes through it, so that RemoveAllNow never reads a path
// half written or the path of a folder made since.
enum SlotState : int { kFree, kWriting, kReady, kRemoving };
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
// The program keeps one folder at a time; the others are room to spare.
Slot gSlots[4];

int Publish(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < int(std::size(gSlots)); ++i) {
        int free = kFree;
        if (gSlots[i].state.compare_exchange_strong(free, kWriting)) {
            std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
            gSlots[i].state.store(kReady, std::memory_order_release);
            return i;
        }
    }
    return -1;
}

// Waits while RemoveAllNow removes through the slot: it then ends the
// program anyway.
void Withdraw(int slot) noexcept {
    if (slot < 0) return;
    int ready = kReady;
    while (!gSlots[slot].state.compare_exchange_weak(ready, kFree)) ready = kReady;
}

}  // namespace

std::unique_ptr<PrivateFolder> PrivateFolder::Make(const std::string& parent,
                                                   const std::string& prefix, std::string* fault) {
    std::string pattern = parent + '/' + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        if (fault != nullptr) *fault = std::strerror(errno);
        return nullptr;
    }
    std::string path(name.data());
    const int slot = Publish(path);
    return std::unique_ptr<PrivateFolder>(new PrivateFolder(std::move(path), slot));
}

void PrivateFolder::remove() noexcept {
    if (removed_) return;
    removed_ = true;
    Withdraw(slot_);
    RemoveFolderTree(path_.c_str());
}

void PrivateFolder::RemoveAllNow() noexcept {
    for (Slot& slot : gSlots) {
        int ready = kReady;
        if (!slot.state.compare_exchange_strong(ready, kRemoving)) continue;
        RemoveFolderTree(slot.path);
        slot.state.store(kReady, std::memory_order_release);
    }
}

}  // namespace harumoa
