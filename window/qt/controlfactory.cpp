#include "window/qt/controlfactory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calc/command/inputboxes.h"
#include "platform/qt/qtstring.h"
#include "window/qt/captionaccessibility.h"
#include "window/qt/controlcolours.h"
#include "window/qt/controlfonts.h"
#include "window/qt/focusring.h"
#include "window/qt/textstart.h"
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

QWidget* CreateTextBox(ControlId id) {
    const ControlEntry& entry = id.entry();
    auto* box = new QLineEdit(ToQString(entry.caption));
    box->setAlignment(HorizontalAlignment(entry.alignment) | Qt::AlignVCenter);
    if (const InputEntry* input = InputIn(id)) new TypingLimit(input->typingLimit, *box);
    new TextFromStart(*box);
    return box;
}

QWidget* CreateList(const ControlEntry&) {
    auto* list = new QComboBox;
    list->setEditable(false);
    return list;
}

// Plain text: a QLabel would otherwise guess from each caption whether it is
// rich text. Marked before it has any: QLabel hands itself to the
// accessibility framework as its text or format is set, and the interface
// chosen then is kept, so the mark has to be there to choose it.
//
// A bordered label draws its caption from the top, inside the margin that
// fits the gothic's glyphs between the borders (CaptionMargin: one pixel for
// IPAGothic's 13-px glyphs in a 17-px label). QLabel puts its indent beside a
// frame (half an "x") on every edge it is aligned to, the top too under
// Qt::AlignTop, which pushed the glyphs down onto the bottom border. So the
// caption names no vertical edge (text is then laid out from the top) and
// the margin places it; beside a right edge the indent, less that margin,
// stays as it was, whatever the margin.
QWidget* CreateLabel(ControlId id) {
    const ControlEntry& entry = id.entry();
    auto* label = new QLabel;
    MarkCaption(*label, id);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(entry.caption));
    label->setFrameStyle(entry.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label->setLineWidth(1);
    label->setMargin(CaptionMargin(entry.font));
    if (entry.border) {
        label->setAlignment(HorizontalAlignment(entry.alignment));
    } else {
        label->setAlignment(HorizontalAlignment(entry.alignment) | Qt::AlignTop);
    }
    return label;
}

// Enter on a focused button clicks that button; anywhere else it clicks the
// window's default button (DefaultButton), which must not give up that role
// when the focus leaves it, as an auto-default button would.
QWidget* CreateButton(const ControlEntry& entry) {
    auto* button = new QPushButton(ToQString(entry.caption));
    button->setAutoDefault(!entry.defaultButton);
    return button;
}

QWidget* CreateWidget(ControlId id) {
    const ControlEntry& entry = id.entry();
    switch (entry.kind) {
        case ControlKind::TextBox:
            return CreateTextBox(id);
        case ControlKind::ComboBox:
            return CreateList(entry);
        case ControlKind::CommandButton:
            return CreateButton(entry);
        case ControlKind::Label:
            break;
    }
    return CreateLabel(id);
}

}  // namespace

QWidget* CreateControl(ControlId id, QWidget& parent) {
    const ControlEntry& entry = id.entry();
    // Made, and a label marked, before it joins the window, where a screen
    // reader may ask for it at once.
    QWidget* control = CreateWidget(id);
    control->setParent(&parent);
    control->setObjectName(ToQString(ControlName(id)));
    control->setGeometry(TwipsToPixels(entry.place));
    // The gothic comes from the client area, set there once for them all.
    if (entry.font != FontFace::Gothic) control->setFont(ControlFont(entry.font));
    SetBackColour(*control, entry.kind, entry.backColour);
    SetForeColour(*control, entry.kind, entry.foreColour);
    control->setFocusPolicy(entry.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (entry.kind != ControlKind::Label) ShowFocusRing(*control);
    if (!entry.accessibleName.empty()) control->setAccessibleName(ToQString(entry.accessibleName));
    if (const std::string description = AccessibleDescription(id); !description.empty()) {
        control->setAccessibleDescription(ToQString(description));
    }
    if (entry.kind == ControlKind::Label) LinkCaption(static_cast<QLabel&>(*control), id);
    return control;
}

}  // namespace harumoa
