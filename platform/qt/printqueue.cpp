#include "platform/qt/printqueue.h"

#include <utility>

namespace harumoa {

PrintQueue::PrintQueue(QObject* parent) : QObject(parent), worker_(std::make_unique<QObject>()) {
    thread_.setObjectName(QStringLiteral("print jobs"));
    worker_->moveToThread(&thread_);
}

PrintQueue::~PrintQueue() {
    if (!thread_.isRunning()) return;
    // Queued behind the jobs, so they are done first.
    QMetaObject::invokeMethod(
        worker_.get(), [this] { thread_.quit(); }, Qt::QueuedConnection);
    thread_.wait();
}

void PrintQueue::print(PrintJob job) {
    if (!thread_.isRunning()) thread_.start();
    const PrintServer server = PrintServer::OfThisThread();
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, server, job = std::move(job)] {
            const PrintOutcome outcome = PrintOnDefaultPrinter(server, job);
            // Posted to the queue itself, so that an answer still on its way
            // when the queue goes is dropped with it.
            QMetaObject::invokeMethod(
                this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

}  // namespace harumoa
