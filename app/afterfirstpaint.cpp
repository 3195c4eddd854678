/*
 * Watches the whole application's events until a top-level widget is about to paint, then removes
 * itself and queues the action on a zero timer. watching_ is true just while the filter is
 * installed.
 */
#include "app/afterfirstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace harumoa {

AfterFirstPaint::AfterFirstPaint(std::function<void()> action) : action_(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
}

AfterFirstPaint::~AfterFirstPaint() {
    if (watching_) QCoreApplication::instance()->removeEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watching_ && event->type() == QEvent::Paint) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Child widgets get paint events too, and a watched object that is no widget casts to
        // null.
        if (widget != nullptr && widget->isWindow()) {
            watching_ = false;
            QCoreApplication::instance()->removeEventFilter(this);
            // After this paint and what the event loop holds by then.
            QTimer::singleShot(0, this, [this] { action_(); });
        }
    }
    return false;
}

}  // namespace harumoa
