/*
 * Opens the file once and checks it from the outside in: file type, ELF header, program header
 * table, then the extent of each loadable segment. LibraryFileFault returns at the first check
 * that fails, and later checks rely on earlier ones, since the table's place and size come from a
 * header already accepted. File owns the descriptor and closes it on every return path.
 */
#include "platform/helpviewer/libraryfile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace harumoa {
namespace {

// ElfW(Ehdr) and ElfW(Phdr) are this program's own kind: 64-bit on a 64-bit
// machine.
#if __SIZEOF_POINTER__ == 8
constexpr unsigned char kOwnClass = ELFCLASS64;
#else
constexpr unsigned char kOwnClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kOwnData = ELFDATA2LSB;
#else
constexpr unsigned char kOwnData = ELFDATA2MSB;
#endif

class File {
  public:
    explicit File(const std::string& path)
        // Never waits on a FIFO put in the library's place.
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int fd() const { return fd_; }

    // All `size` bytes at `offset`, or false.
    bool read(void* into, std::size_t size, std::uint64_t offset) const {
        auto* bytes = static_cast<char*>(into);
        // pread may deliver fewer bytes than asked, so the loop goes on from where it stopped; a
        // return of 0 means the file ended early and counts as failure.
        while (size > 0) {
            const ssize_t got = ::pread(fd_, bytes, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
        return true;
    }

  private:
    int fd_;
};

// Whether `length` bytes from `offset` lie inside a file of `size` bytes,
// without an overflow however large the header's numbers are.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The length is compared first so that the subtraction cannot wrap below zero. With size 100,
    // length 20 and offset 90, 90 <= 80 fails.
    return length <= size && offset <= size - length;
}

}  // namespace

std::string LibraryFileFault(const std::string& path) {
    const File file(path);
    if (file.fd() < 0) return std::string("it cannot be read: ") + std::strerror(errno);
    struct stat status {};
    // A directory can be opened read-only too, so a successful open alone proves little.
    if (::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return "it is no regular file";
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    ElfW(Ehdr) header{};
    if (!file.read(&header, sizeof header, 0)) {
        return "it ends within its ELF header, at byte " + std::to_string(size);
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_type != ET_DYN) {
        return "it is no shared library";
    }
    // The table is read straight into an array of ElfW(Phdr), so its entry size must match
    // exactly.
    if (header.e_ident[EI_CLASS] != kOwnClass || header.e_ident[EI_DATA] != kOwnData ||
        header.e_phentsize != sizeof(ElfW(Phdr))) {
        return "it is a shared library of another kind of machine";
    }
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (header.e_phnum == 0 || !Inside(header.e_phoff, tableSize, size)) {
        return "its program headers lie past its end, at byte " + std::to_string(size);
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!file.read(segments.data(), tableSize, header.e_phoff)) {
        return "its program headers cannot be read";
    }
    for (const ElfW(Phdr) & segment : segments) {
        // p_filesz, not p_memsz: the memory beyond the file's bytes is zero-filled and needs
        // nothing from the file.
        if (segment.p_type == PT_LOAD && !Inside(segment.p_offset, segment.p_filesz, size)) {
            return "a segment it loads runs past its end, at byte " + std::to_string(size);
        }
    }
    return {};
}

}  // namespace harumoa
