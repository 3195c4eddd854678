#pragma once
// Printing without holding up the window: the jobs run one after another, in
// the order they were asked for, on a thread of the queue's own, and each
// outcome is reported on the thread that owns the queue. A print asked for
// while another is under way waits for it; but once a job has run out its
// deadline on a print server (one that never answers, or whose name never
// resolves), the jobs waiting for that server fail with it, and the one
// report stands for them all.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/qt/printing.h"

namespace harumoa {

class PrintQueue final : public QObject {
    Q_OBJECT
  public:
    explicit PrintQueue(QObject* parent = nullptr);
    // Lets the job under way finish within its deadline (kPrintJobTime), so
    // that a print followed at once by the exit command still prints; the
    // jobs queued behind it are dropped. Neither is reported.
    ~PrintQueue() override;

    // The page goes to the default printer of the print server that libcups
    // on the calling thread talks to.
    void print(PrintJob job);

    // Gives up the job under way at once and drops the queued ones, none of
    // them reported: for a program that has been told to end.
    void abandon();

  signals:
    void finished(harumoa::PrintOutcome outcome);

  private:
    struct Request {
        PrintServer server;
        PrintJob job;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_;  // behind the job under way
    bool closing_ = false;
    std::atomic<bool> abandoned_{false};
    std::thread worker_;  // started with the first print
};

}  // namespace harumoa
