#include "window/qt/controlfactory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/qtstring.h"
#include "window/qt/controlcolours.h"
#include "window/qt/controlfonts.h"
#include "window/qt/twips.h"
#include "window/qt/typinglimit.h"

namespace harumoa {
namespace {

Qt::Alignment HorizontalAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left:
            return Qt::AlignLeft;
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Center:
            break;
    }
    return Qt::AlignHCenter;
}

QWidget* CreateTextBox(const ControlSpec& spec, QWidget& parent) {
    auto* box = new QLineEdit(ToQString(spec.caption), &parent);
    box->setAlignment(HorizontalAlignment(spec.alignment) | Qt::AlignVCenter);
    if (spec.maxLength > 0) new TypingLimit(spec.maxLength, *box);
    return box;
}

QWidget* CreateList(const ControlSpec&, QWidget& parent) {
    auto* list = new QComboBox(&parent);
    list->setEditable(false);
    return list;
}

// Plain text: a QLabel would otherwise guess from each caption whether it is
// rich text.
QWidget* CreateLabel(const ControlSpec& spec, QWidget& parent) {
    auto* label = new QLabel(ToQString(spec.caption), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(HorizontalAlignment(spec.alignment) | Qt::AlignTop);
    label->setFrameStyle(spec.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label->setLineWidth(1);
    return label;
}

// Enter on a focused button clicks that button; anywhere else it clicks the
// window's default button (DefaultButton), which must not give up that role
// when the focus leaves it, as an auto-default button would.
QWidget* CreateButton(const ControlSpec& spec, QWidget& parent) {
    auto* button = new QPushButton(ToQString(spec.caption), &parent);
    button->setAutoDefault(!spec.defaultButton);
    return button;
}

QWidget* CreateWidget(const ControlSpec& spec, QWidget& parent) {
    switch (spec.kind) {
        case ControlKind::TextBox:
            return CreateTextBox(spec, parent);
        case ControlKind::ComboBox:
            return CreateList(spec, parent);
        case ControlKind::CommandButton:
            return CreateButton(spec, parent);
        case ControlKind::Label:
            break;
    }
    return CreateLabel(spec, parent);
}

}  // namespace

QString ObjectName(const ControlSpec& spec) {
    const QString name = ToQString(spec.name);
    return spec.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(spec.index);
}

QWidget* CreateControl(const ControlSpec& spec, QWidget& parent) {
    QWidget* control = CreateWidget(spec, parent);
    control->setObjectName(ObjectName(spec));
    control->setGeometry(TwipsToPixels(spec.place));
    control->setFont(ControlFont(spec.font));
    SetBackColour(*control, spec.kind, spec.backColour);
    SetForeColour(*control, spec.kind, spec.foreColour);
    control->setFocusPolicy(spec.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (!spec.accessibleName.empty()) control->setAccessibleName(ToQString(spec.accessibleName));
    return control;
}

}  // namespace harumoa
