#pragma once
// A QMainWindow has no default button: only a QDialog turns Return into a
// click. This gives the window one. Return or Enter (also on the keypad) in a
// watched input clicks the button, which is drawn as the default button.

#include <QObject>

class QPushButton;
class QWidget;

namespace harumoa {

class DefaultButton final : public QObject {
    Q_OBJECT
  public:
    // Becomes a child of `button`.
    explicit DefaultButton(QPushButton& button);

    void watch(QWidget& input);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton& button_;
};

}  // namespace harumoa
