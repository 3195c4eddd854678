#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to end the program: the handler
// only writes a byte to a socket, and the event thread, woken by it, calls
// `quit`. So the program ends the way its exit command ends it, with its
// event loop left and its temporary files removed, rather than dying where
// it stands.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace harumoa {

class QuitOnSignals final : public QObject {
  public:
    // One at a time; the signals' previous handlers come back with its end.
    explicit QuitOnSignals(std::function<void()> quit, QObject* parent = nullptr);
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
};

}  // namespace harumoa
