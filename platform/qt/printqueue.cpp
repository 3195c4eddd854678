#include "platform/qt/printqueue.h"

#include <deque>
#include <utility>

namespace harumoa {

PrintQueue::PrintQueue(QObject* parent) : QObject(parent) {}

PrintQueue::~PrintQueue() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PrintQueue::print(PrintJob job) {
    if (abandoned_) return;
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back({PrintServer::OfThisThread(), std::move(job)});
    }
    if (!worker_.joinable()) {
        // No wake-up is needed here: the new thread tests the deque before it sleeps.
        worker_ = std::thread(&PrintQueue::work, this);
    } else {
        wake_.notify_one();
    }
}

void PrintQueue::abandon() {
    abandoned_ = true;
    const std::lock_guard lock(mutex_);
    waiting_.clear();
}

void PrintQueue::work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        Request request = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();

        const PrintDeadline deadline = PrintDeadline::FromNow(&abandoned_);
        const PrintOutcome outcome = PrintOnDefaultPrinter(request.server, request.job, deadline);
        if (abandoned_) continue;
        if (outcome == PrintOutcome::kFailed && deadline.passed()) {
            // The server had a job's whole time and did not answer: each job
            // waiting for it would only wait as long again to fail as well.
            const std::lock_guard dropping(mutex_);
            std::erase_if(waiting_, [&request](const Request& next) {
                return next.server == request.server;
            });
        }
        // Posted to the queue itself, so that an answer still on its way when
        // the queue goes is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    }
}

}  // namespace harumoa
