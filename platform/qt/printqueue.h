#pragma once
// Printing without holding up the window: the jobs run one after another, in
// the order they were asked for, on a thread of the queue's own, and each
// outcome is reported on the thread that owns the queue. A print asked for
// while another is under way waits for it.

#include <QObject>
#include <QThread>
#include <memory>

#include "platform/qt/printing.h"

namespace harumoa {

class PrintQueue final : public QObject {
    Q_OBJECT
  public:
    explicit PrintQueue(QObject* parent = nullptr);
    // Finishes the jobs already asked for (each gives up on a silent print
    // server within seconds); their outcomes go unreported.
    ~PrintQueue() override;

    // The page goes to the default printer of the print server that libcups
    // on the calling thread talks to.
    void print(PrintJob job);

  signals:
    void finished(harumoa::PrintOutcome outcome);

  private:
    QThread thread_;
    std::unique_ptr<QObject> worker_;  // lives in thread_, where the jobs run
};

}  // namespace harumoa
