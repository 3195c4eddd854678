#include "platform/qt/quitsignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace harumoa {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The socket pair: the handler writes into [0], the event thread reads [1].
int gSockets[2] = {-1, -1};
struct sigaction gPrevious[kSignals.size()];

// The watchdog's pipe: the handler writes each signal's number into [1], the
// event thread kAnswered once it has heard of it, the destructor kStop.
int gWatch[2] = {-1, -1};
constexpr unsigned char kAnswered = 0;
constexpr unsigned char kStop = 0xff;
void (*gLastRites)() noexcept = nullptr;

// write() may change errno under the interrupted code.
void Send(int fd, unsigned char byte) {
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    errno = saved;
}

extern "C" void Wake(int signal) {
    Send(gSockets[0], 1);
    Send(gWatch[1], static_cast<unsigned char>(signal));
}

// The next byte of the watchdog's pipe within `timeout` milliseconds (-1 for
// no end), or -1 once the time is over.
int NextByte(int timeout) {
    pollfd watched{gWatch[0], POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return ready == 0 ? -1 : kStop;
        unsigned char byte = 0;
        const ssize_t got = ::read(gWatch[0], &byte, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return got == 1 ? byte : kStop;
    }
}

long long Milliseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

long long Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return Milliseconds(now);
}

// Ends the program as `signal` does when nothing handles it.
[[noreturn]] void EndBy(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Waits for a signal, then for the event thread's answer; without one in
// time, ends the program. Only system calls: the event thread that did not
// answer may hold any lock, the allocator's among them.
void Watch() {
    for (;;) {
        int byte = NextByte(-1);
        if (byte == kStop) return;
        if (byte == kAnswered) continue;
        const int signal = byte;
        const long long deadline =
            Now() + std::chrono::milliseconds(QuitOnSignals::kAnswerTime).count();
        while (byte != kAnswered) {
            const long long left = deadline - Now();
            byte = left > 0 ? NextByte(static_cast<int>(left)) : -1;
            if (byte == kStop) return;
            if (byte == -1) {
                if (gLastRites != nullptr) gLastRites();
                EndBy(signal);
            }
        }
    }
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> quit, void (*lastRites)() noexcept,
                             QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSockets) != 0) {
        gSockets[0] = gSockets[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(gSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::signalled);

    // The handler never waits on the pipe; the watchdog does.
    if (::pipe2(gWatch, O_CLOEXEC) == 0 && ::fcntl(gWatch[1], F_SETFL, O_NONBLOCK) == 0) {
        gLastRites = lastRites;
        try {
            watchdog_ = std::thread(Watch);
        } catch (const std::system_error&) {
            // No thread to spare: the signals still end a program that answers.
        }
    }

    struct sigaction action {};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &gPrevious[i]);
    }
}

QuitOnSignals::~QuitOnSignals() {
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    if (watchdog_.joinable()) {
        const unsigned char stop = kStop;
        if (::write(gWatch[1], &stop, 1) == 1) {
            watchdog_.join();
        } else {
            watchdog_.detach();
        }
    }
    for (int* fd : {&gSockets[0], &gSockets[1], &gWatch[0], &gWatch[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    gLastRites = nullptr;
}

void QuitOnSignals::signalled() {
    char bytes[16];
    while (::read(gSockets[1], bytes, sizeof bytes) > 0) {
    }
    Send(gWatch[1], kAnswered);
    requested_ = true;
    if (quit_) quit_();
}

}  // namespace harumoa
