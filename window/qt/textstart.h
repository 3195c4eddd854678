#pragma once
// A text box that does not have the focus shows its text from the start.
//
// QLineEdit scrolls a text wider than the box so that its cursor stays in
// view, and keeps that scroll when the focus leaves: a number typed to the end
// of a narrow box ("800万", full-width digits) then shows only its last
// characters, and so does a box the program writes while another has the
// focus. With the cursor back at the start, the box shows the leading digits,
// which are what tell a number. Coming back by Tab still selects the whole
// text, and a click still puts the cursor where it lands. The cursor stays
// where it was while a menu or another window has the keyboard
// (Qt::PopupFocusReason, Qt::ActiveWindowFocusReason): the box is still the
// window's focus then, and gets the keyboard back as it left it.

#include <QObject>

class QLineEdit;

namespace harumoa {

// Where the cursor of `box` rests: at the start while the box lacks the
// window's focus, at the end of its text (where writing a text leaves it)
// while it has it.
int RestingCursor(const QLineEdit& box);

class TextFromStart final : public QObject {
    Q_OBJECT
  public:
    // Watches `box`, whose child it becomes.
    explicit TextFromStart(QLineEdit& box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit& box_;
};

}  // namespace harumoa
