#include "window/qt/controlcolours.h"

#include <QList>
#include <QPalette>
#include <QWidget>

namespace harumoa {
namespace {

// A non-editable combo box draws its face with the button roles and its
// drop-down list with the text roles; it gets both, so the two agree.
QList<QPalette::ColorRole> BackRoles(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
            return {QPalette::Base};
        case ControlKind::ComboBox:
            return {QPalette::Base, QPalette::Button};
        case ControlKind::CommandButton:
            return {QPalette::Button};
        case ControlKind::Label:
            break;
    }
    return {QPalette::Window};
}

QList<QPalette::ColorRole> ForeRoles(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
            return {QPalette::Text};
        case ControlKind::ComboBox:
            return {QPalette::Text, QPalette::ButtonText};
        case ControlKind::CommandButton:
            return {QPalette::ButtonText};
        case ControlKind::Label:
            break;
    }
    return {QPalette::WindowText};
}

void Paint(QWidget& control, QList<QPalette::ColorRole> roles, QColor colour) {
    QPalette palette = control.palette();
    for (const QPalette::ColorRole role : roles) palette.setColor(role, colour);
    control.setPalette(palette);
}

}  // namespace

QColor ToQColor(Colour colour) {
    switch (colour) {
        case kSystemWindowBackground:
            return QColor(Qt::white);
        case kSystemWindowText:
            return QColor(Qt::black);
        default:
            break;
    }
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QPalette FormPalette() {
    // Qt works out every role from the button colour: black text on white
    // fields for a light one, as the classic desktop had them.
    QPalette palette(ToQColor(kMainForm.backColour));
    palette.setColor(QPalette::Base, ToQColor(kSystemWindowBackground));
    palette.setColor(QPalette::Text, ToQColor(kSystemWindowText));
    palette.setColor(QPalette::WindowText, ToQColor(kSystemWindowText));
    palette.setColor(QPalette::ButtonText, ToQColor(kSystemWindowText));
    return palette;
}

void SetBackColour(QWidget& control, ControlKind kind, Colour colour) {
    if (kind == ControlKind::Label) {
        control.setAutoFillBackground(colour != kTransparent);
        if (colour == kTransparent) return;
    }
    Paint(control, BackRoles(kind), ToQColor(colour));
}

void SetForeColour(QWidget& control, ControlKind kind, Colour colour) {
    Paint(control, ForeRoles(kind), ToQColor(colour));
}

}  // namespace harumoa
