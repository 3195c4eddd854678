/*
 * Wraps POSIX read and write: calls interrupted by a signal are repeated, other failures come back
 * as errno values.
 */
#include "batch/byteio.h"

#include <unistd.h>

#include <cerrno>

namespace harumoa {

ReadResult FdReader::Read(std::span<char> buffer) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got >= 0) return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR) return {0, errno};
    }
}

int FdWriter::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Nothing taken from a non-empty buffer would repeat for ever.
        if (put == 0) return EIO;
        // A write may take only part: with 4 of 10 bytes taken, the next turn offers the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

}  // namespace harumoa
