#include "window/qt/focusring.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace harumoa {
namespace {

// A proxy that draws the ring last of what each kind of control paints: a
// text box's panel (its text is clipped inside the frame), a list's label
// (drawn over its face) and a button as a whole.
class FocusRingStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelLineEdit) drawRing(*option, *painter);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton || element == CE_ComboBoxLabel) drawRing(*option, *painter);
    }

  private:
    static void drawRing(const QStyleOption& option, QPainter& painter) {
        if (!(option.state & State_HasFocus)) return;
        const QRect& r = option.rect;
        const int w = kFocusRingWidth;
        const QColor ring(Qt::black);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), w), ring);
        painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), ring);
        painter.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), ring);
        painter.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), ring);
    }
};

// One proxy for every control, over a fresh copy of the application's style,
// living as long as the application (the controls keep a pointer to it).
QStyle& Style() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new FocusRingStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return *style;
}

}  // namespace

void ShowFocusRing(QWidget& control) { control.setStyle(&Style()); }

}  // namespace harumoa
