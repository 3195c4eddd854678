#pragma once
// A folder of the program's own among its temporary files, readable only by
// its user, that goes with what it holds. It is removed by system calls alone
// (RemoveFolderTree), so that it can still go while the program is being torn
// down by exit(), when Qt's own file classes may already be gone, or when the
// program must end at once with its event thread stuck.

#include <memory>
#include <string>
#include <utility>

namespace harumoa {

class PrivateFolder {
  public:
    // A new folder named `prefix` and six random characters in `parent`;
    // nothing when it cannot be made there, and `fault` then says why.
    static std::unique_ptr<PrivateFolder> Make(const std::string& parent, const std::string& prefix,
                                               std::string* fault = nullptr);
    ~PrivateFolder() { remove(); }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& path() const { return path_; }

    // Removes the folder and everything in it, once; later calls do nothing.
    void remove() noexcept;

    // Removes every private folder still there, from any thread, even while
    // the thread that made them is stuck: the paths are kept ready for it
    // from the moment each folder is made, and it takes no lock and no memory.
    static void RemoveAllNow() noexcept;

  private:
    PrivateFolder(std::string path, int slot) : path_(std::move(path)), slot_(slot) {}

    std::string path_;
    int slot_;  // where RemoveAllNow finds the path; -1 for none
    bool removed_ = false;
};

}  // namespace harumoa
