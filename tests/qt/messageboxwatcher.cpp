/*
 * Polls every 10 ms from the event loop, a modal box's own nested loop included, records the
 * active message box and clicks its first button so that the blocked caller can continue.
 */
#include "messageboxwatcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace harumoa::testing {

MessageBoxWatcher::MessageBoxWatcher(const QWidget* window) : window_(window) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { closeModalBox(); });
    timer_.start(10);
}

void MessageBoxWatcher::closeModalBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    SeenBox seen{box->icon(),
                 box->windowTitle(),
                 box->text(),
                 {},
                 window_ != nullptr && window_->isVisible()};
    for (const QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // Stored before the click, which can close the box and let the test read seen().
    seen_.push_back(seen);
    if (!box->buttons().isEmpty()) box->buttons().front()->click();
}

}  // namespace harumoa::testing
