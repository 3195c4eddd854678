#pragma once
// A folder of the program's own among its temporary files, readable only by
// its user, that goes with what it holds. Plain C library calls make and
// remove it, so that it can still be removed while the program is being torn
// down by exit(), when Qt's own file classes may already be gone.

#include <memory>
#include <string>
#include <utility>

namespace harumoa {

class PrivateFolder {
  public:
    // A new folder named `prefix` and six random characters in
    // TemporaryFolder(); nothing when there is no usable temporary folder or
    // the folder cannot be made there.
    static std::unique_ptr<PrivateFolder> Make(const std::string& prefix);
    ~PrivateFolder() { remove(); }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& path() const { return path_; }

    // Removes the folder and everything in it, once; later calls do nothing.
    void remove() noexcept;

  private:
    explicit PrivateFolder(std::string path) : path_(std::move(path)) {}

    std::string path_;
    bool removed_ = false;
};

}  // namespace harumoa
