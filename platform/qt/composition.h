#pragma once
// Typing through an input method (IBus or fcitx5 with Mozc, say): what is
// composed in a box is committed into that box, once, and nowhere else.
//
// Qt 6.4's IBus plugin (Debian 12's) ends a composition in two ways at once
// when the focus leaves its box, when the box is clicked or when the program
// asks it to commit: it puts its own copy of the composition into the box at
// once, and it resets the engine, whereupon IBus sends the engine's copy (for
// engines that want a composition committed rather than dropped on a reset,
// as Mozc does). That copy comes later, to whatever has the focus by then:
// the box clicked next, or the same box a second time. Qt 6.8's plugin
// commits once; the guard then finds no copy to drop. fcitx5's plugin for Qt
// 6.4 commits nothing when asked to commit, but puts its own copy in at once
// when it is reset, and into the box left when the focus moves on; nothing
// comes later.
//
// The guard sees every composition end in its own box: when the box is about
// to lose the focus (the plugin has just committed it there, or else the
// guard ends it), and, ending it itself first, when the box is clicked and
// when Alt is pressed in it (an access key: Mozc keeps the letter, and the
// bare Alt would otherwise put the window's menu bar into keyboard mode, so
// that the next Return opened a menu). It ends a composition by asking the
// input method to commit it, then by resetting the input method, and only
// when neither put the composition in does it commit it itself. Then it drops
// the engine's copy wherever that lands. Each window that is typed into has a
// guard of its own over its boxes (the main window's, the help window's
// keyword box).
//
// It also makes committed full-width digits half-width: the boxes are sized
// for half-width digits, the number reader and the keyword search read both
// alike, and each full-width character becomes one half-width one, so the
// typing limit counts the same.

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QInputMethodEvent;
class QLineEdit;

namespace harumoa {

// `text` with the full-width digits and "．", "－" and "＋" made ASCII; the
// rest (万, letters, blanks) is left as it is.
QString NarrowDigits(const QString& text);

class CompositionGuard final : public QObject {
    Q_OBJECT
  public:
    // Becomes a child of `window` and watches the whole application: the
    // engine's copy may land anywhere, in a button or a message box too.
    explicit CompositionGuard(QObject& window);

    void watch(QLineEdit& box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isWatched(const QObject* object) const;
    // True when the event is the engine's late copy, or its re-display, of a
    // composition already committed, and is to be dropped.
    bool isEcho(const QInputMethodEvent& event);
    void follow(QLineEdit& box, QInputMethodEvent& event);
    void leaving(QLineEdit& box);
    void commitComposition();

    std::vector<QLineEdit*> boxes_;

    // The box that shows a composition, and its text as the engine sent it.
    QPointer<QLineEdit> composing_;
    QString composition_;
    // The box whose composition the last event to it committed; the plugin's
    // own commit on a focus change is the event just before the box hears of
    // the change.
    QPointer<QLineEdit> justCommitted_;
    QString committed_;

    // A composition committed while the engine may still send its own copy.
    QString echo_;
    // IBus clears the composition on the reset, then sends the copy: the
    // same text as a composition after the clear is typed anew.
    bool echoCleared_ = false;
};

}  // namespace harumoa
