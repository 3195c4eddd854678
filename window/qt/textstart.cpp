/*
 * Two routes bring the cursor back to 0: the event filter when focus leaves, and the textChanged
 * handler when the text changes while the box lacks its window's focus.
 */
#include "window/qt/textstart.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace harumoa {
namespace {

// hasFocus() would be false while another window is active; the window's focusWidget() still names
// the box then.
bool HasWindowFocus(const QLineEdit& box) { return box.window()->focusWidget() == &box; }

}  // namespace

int RestingCursor(const QLineEdit& box) {
    return HasWindowFocus(box) ? static_cast<int>(box.text().size()) : 0;
}

TextFromStart::TextFromStart(QLineEdit& box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
    connect(&box, &QLineEdit::textChanged, this, [this] {
        if (!HasWindowFocus(box_)) box_.setCursorPosition(0);
    });
}

bool TextFromStart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            box_.setCursorPosition(0);
        }
    }
    // The base returns false, so the box still handles the event itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace harumoa
