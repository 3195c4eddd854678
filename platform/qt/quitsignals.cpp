/*
 * Turns termination signals into a call on the event thread. The constructor opens a socket pair,
 * watches its reading end and only then installs the handler; the destructor puts the old handlers
 * back before it closes the sockets. The sockets are global because a signal handler is given no
 * object.
 */
#include "platform/qt/quitsignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace harumoa {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The socket pair: the handler writes into [0], the event thread reads [1].
int gSockets[2] = {-1, -1};
struct sigaction gPrevious[kSignals.size()];

extern "C" void Wake(int) {
    const int saved = errno;  // write() may change it under the interrupted code
    const char byte = 1;
    // A full socket refuses the byte at once instead of blocking, and the bytes already in it are
    // enough to wake the event thread.
    [[maybe_unused]] const ssize_t written = ::write(gSockets[0], &byte, 1);
    errno = saved;
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSockets) != 0) {
        gSockets[0] = gSockets[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(gSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::signalled);

    struct sigaction action {};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &gPrevious[i]);
    }
}

QuitOnSignals::~QuitOnSignals() {
    // Without a socket pair no handler was installed, so there is nothing to restore.
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    ::close(gSockets[0]);
    ::close(gSockets[1]);
    gSockets[0] = gSockets[1] = -1;
}

void QuitOnSignals::signalled() {
    char bytes[16];
    // Reads until the socket is empty, so signals that came close together make one call.
    while (::read(gSockets[1], bytes, sizeof bytes) > 0) {
    }
    requested_ = true;
    if (quit_) quit_();
}

}  // namespace harumoa
