#include "platform/qt/composition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace harumoa {
namespace {

QChar NarrowDigit(QChar c) {
    const char16_t unit = c.unicode();
    if (unit >= u'０' && unit <= u'９') return QChar(u'0' + (unit - u'０'));
    switch (unit) {
        case u'．':
            return QChar(u'.');
        case u'－':
            return QChar(u'-');
        case u'＋':
            return QChar(u'+');
        default:
            return c;
    }
}

// Alt (or Meta) alone: what the menu bar takes for its keyboard mode.
bool IsBareAlt(const QKeyEvent& key) {
    const bool alt = key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
    return alt && (key.modifiers() & ~(Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier)) ==
                      Qt::NoModifier;
}

}  // namespace

QString NarrowDigits(const QString& text) {
    QString narrow = text;
    std::ranges::transform(narrow, narrow.begin(), NarrowDigit);
    return narrow;
}

CompositionGuard::CompositionGuard(QObject& window) : QObject(&window) {
    QCoreApplication::instance()->installEventFilter(this);
}

void CompositionGuard::watch(QLineEdit& box) { boxes_.push_back(&box); }

bool CompositionGuard::isWatched(const QObject* object) const {
    return std::ranges::find(boxes_, object) != boxes_.end();
}

bool CompositionGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::InputMethod: {
            auto& input = static_cast<QInputMethodEvent&>(*event);
            if (isEcho(input)) return true;
            if (isWatched(watched)) follow(static_cast<QLineEdit&>(*watched), input);
            break;
        }
        case QEvent::FocusAboutToChange:
            if (isWatched(watched)) leaving(static_cast<QLineEdit&>(*watched));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched == justCommitted_.data()) justCommitted_ = nullptr;
            // Before the box places its cursor, or hands the click to the
            // input method, which would commit in the plugin's two ways.
            if (watched == composing_.data()) commitComposition();
            break;
        case QEvent::ShortcutOverride:
            if (watched == composing_.data() && IsBareAlt(static_cast<QKeyEvent&>(*event))) {
                commitComposition();
                // Taken here, the Alt never reaches the menu bar, which would
                // otherwise wait for its release to take the keyboard; the
                // letter after it is an access key as with nothing composed.
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (watched == justCommitted_.data()) justCommitted_ = nullptr;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool CompositionGuard::isEcho(const QInputMethodEvent& event) {
    if (echo_.isEmpty()) return false;
    const QString& preedit = event.preeditString();
    const bool commits = !event.commitString().isEmpty() || event.replacementLength() != 0;
    if (!commits && preedit.isEmpty()) {
        echoCleared_ = true;
        return false;
    }
    // Before IBus clears it, the engine shows the composition again for a key
    // it had before its reset (the letter of Alt+S, say).
    if (!echoCleared_ && !commits && preedit == echo_) return true;
    // The engine's copy: right after the clear, or before it when a key the
    // engine had before the reset committed the composition (a Return just
    // before a click), which leaves IBus no copy to send. Anything else is
    // new input, and so is everything after it.
    const bool copy = commits && preedit.isEmpty() && event.replacementLength() == 0 &&
                      event.commitString() == echo_;
    echo_.clear();
    return copy;
}

void CompositionGuard::follow(QLineEdit& box, QInputMethodEvent& event) {
    const QString commit = event.commitString();
    if (const QString narrow = NarrowDigits(commit); narrow != commit) {
        event.setCommitString(narrow, event.replacementStart(), event.replacementLength());
    }
    const bool ends = composing_ == &box;
    justCommitted_ = nullptr;
    if (!event.preeditString().isEmpty()) {
        composing_ = &box;
        composition_ = event.preeditString();
        return;
    }
    if (!ends) return;
    composing_ = nullptr;
    composition_.clear();
    if (!commit.isEmpty()) {
        justCommitted_ = &box;
        committed_ = commit;
    }
}

void CompositionGuard::leaving(QLineEdit& box) {
    if (composing_ == &box) {
        commitComposition();
    } else if (justCommitted_ == &box) {
        // The plugin has just put its copy in and reset the engine.
        echo_ = committed_;
        echoCleared_ = false;
    }
    justCommitted_ = nullptr;
}

void CompositionGuard::commitComposition() {
    const QPointer<QLineEdit> box = composing_;
    const QString text = composition_;
    echo_.clear();
    justCommitted_ = nullptr;
    QGuiApplication::inputMethod()->commit();
    if (composing_ == box) {
        // Qt 6.4's fcitx5 plugin commits nothing on a commit request but puts
        // its own copy in at once on a reset: committing here as well would
        // enter the composition twice.
        QGuiApplication::inputMethod()->reset();
    }
    if (box && justCommitted_ != box) {
        // No input method committed it (none is connected, or it dropped the
        // composition): the box keeps what it showed.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
    }
    justCommitted_ = nullptr;
    echo_ = text;
    echoCleared_ = false;
}

}  // namespace harumoa
