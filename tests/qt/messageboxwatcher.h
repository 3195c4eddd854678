#pragma once
// Reads and closes every real message box while it lives, as a person would:
// a timer finds the application's modal QMessageBox, notes what it shows and
// clicks its first button. A test never hangs on a box it did not expect; it
// finds that box in seen().

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <vector>

class QWidget;

namespace harumoa::testing {

struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons;
    bool windowVisible = false;  // whether the watched window was on screen
};

class MessageBoxWatcher {
  public:
    // `window` is the window whose visibility each box notes; may be null.
    explicit MessageBoxWatcher(const QWidget* window = nullptr);

    const std::vector<SeenBox>& seen() const { return seen_; }
    void forget() { seen_.clear(); }

  private:
    void closeModalBox();

    const QWidget* window_;
    QTimer timer_;
    std::vector<SeenBox> seen_;
};

}  // namespace harumoa::testing
