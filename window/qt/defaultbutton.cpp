#include "window/qt/defaultbutton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace harumoa {
namespace {

bool IsEnter(const QKeyEvent& key) {
    const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enterKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

DefaultButton::DefaultButton(QPushButton& button) : QObject(&button), button_(button) {
    button_.setDefault(true);
}

void DefaultButton::watch(QWidget& input) { input.installEventFilter(this); }

bool DefaultButton::eventFilter(QObject* watched, QEvent* event) {
    // An open drop-down list gets its keys in its own popup, never here, so
    // Return there still just picks the item.
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<const QKeyEvent&>(*event)) &&
        button_.isEnabled()) {
        button_.click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace harumoa
