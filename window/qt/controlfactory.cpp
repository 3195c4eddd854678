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

QWidget* CreateTextBox(const ControlEntry& entry, QWidget& parent) {
    auto* box = new QLineEdit(ToQString(entry.caption), &parent);
    box->setAlignment(HorizontalAlignment(entry.alignment) | Qt::AlignVCenter);
    if (entry.maxLength > 0) new TypingLimit(entry.maxLength, *box);
    return box;
}

QWidget* CreateList(const ControlEntry&, QWidget& parent) {
    auto* list = new QComboBox(&parent);
    list->setEditable(false);
    return list;
}

// Plain text: a QLabel would otherwise guess from each caption whether it is
// rich text.
QWidget* CreateLabel(const ControlEntry& entry, QWidget& parent) {
    auto* label = new QLabel(ToQString(entry.caption), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(HorizontalAlignment(entry.alignment) | Qt::AlignTop);
    label->setFrameStyle(entry.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label->setLineWidth(1);
    return label;
}

// Enter on a focused button clicks that button; anywhere else it clicks the
// window's default button (DefaultButton), which must not give up that role
// when the focus leaves it, as an auto-default button would.
QWidget* CreateButton(const ControlEntry& entry, QWidget& parent) {
    auto* button = new QPushButton(ToQString(entry.caption), &parent);
    button->setAutoDefault(!entry.defaultButton);
    return button;
}

QWidget* CreateWidget(const ControlEntry& entry, QWidget& parent) {
    switch (entry.kind) {
        case ControlKind::TextBox:
            return CreateTextBox(entry, parent);
        case ControlKind::ComboBox:
            return CreateList(entry, parent);
        case ControlKind::CommandButton:
            return CreateButton(entry, parent);
        case ControlKind::Label:
            break;
    }
    return CreateLabel(entry, parent);
}

}  // namespace

QWidget* CreateControl(ControlId id, QWidget& parent) {
    const ControlEntry& entry = id.entry();
    QWidget* control = CreateWidget(entry, parent);
    control->setObjectName(ToQString(ControlName(id)));
    control->setGeometry(TwipsToPixels(entry.place));
    control->setFont(ControlFont(entry.font));
    SetBackColour(*control, entry.kind, entry.backColour);
    SetForeColour(*control, entry.kind, entry.foreColour);
    control->setFocusPolicy(entry.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (!entry.accessibleName.empty()) control->setAccessibleName(ToQString(entry.accessibleName));
    return control;
}

}  // namespace harumoa
