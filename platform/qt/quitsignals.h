#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to end the program: the handler
// only writes a byte to a socket, and the event thread, woken by it, calls
// `quit`. So the program ends the way its exit command ends it, with its
// event loop left and its temporary files removed, rather than dying where
// it stands.
//
// An event thread that is stuck (in laying out a page Qt never comes to the
// end of, say) never reads the socket. A watchdog thread hears of each signal
// too: when the event thread has not answered within kAnswerTime, it does the
// `lastRites` (removing the temporary files) and ends the program by the
// signal itself.

#include <QObject>
#include <chrono>
#include <functional>
#include <thread>

class QSocketNotifier;

namespace harumoa {

class QuitOnSignals final : public QObject {
  public:
    static constexpr std::chrono::seconds kAnswerTime{3};

    // One at a time; the signals' previous handlers come back with its end.
    // `lastRites` runs on the watchdog thread while the event thread may hold
    // any lock: it may make system calls only, and take no memory.
    explicit QuitOnSignals(std::function<void()> quit, void (*lastRites)() noexcept = nullptr,
                           QObject* parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // Whether one of the signals has come.
    bool requested() const { return requested_; }

  private:
    void signalled();

    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
    std::thread watchdog_;
};

}  // namespace harumoa
