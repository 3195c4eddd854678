#include "batch/byteio.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace harumoa {
namespace {

// Waits until `fd` is ready for `events` (or has failed, which the next read
// or write then names); 0, or the errno of poll itself.
int WaitFor(int fd, short events) {
    pollfd watched{fd, events, 0};
    for (;;) {
        if (::poll(&watched, 1, -1) >= 0) return 0;
        if (errno != EINTR) return errno;
    }
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

bool FdReader::Ready() {
    pollfd watched{fd_, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, 0);
        if (ready >= 0) return ready > 0;
        // A failed poll is left for the read to name.
        if (errno != EINTR) return true;
    }
}

ReadResult FdReader::Read(std::span<char> buffer) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got >= 0) return {static_cast<std::size_t>(got), 0};
        if (errno == EINTR) continue;
        if (!WouldBlock(errno)) return {0, errno};
        if (const int error = WaitFor(fd_, POLLIN); error != 0) return {0, error};
    }
}

int FdWriter::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            if (!WouldBlock(errno)) return errno;
            if (const int error = WaitFor(fd_, POLLOUT); error != 0) return error;
            continue;
        }
        // Nothing taken from a non-empty buffer would repeat for ever.
        if (put == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

}  // namespace harumoa
