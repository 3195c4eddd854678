#include "window/qt/mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "calc/programtitle.h"
#include "platform/helpviewer/help.h"
#include "platform/qt/composition.h"
#include "platform/qt/qtstring.h"
#include "window/commands/commands.h"
#include "window/qt/controlcolours.h"
#include "window/qt/controlfactory.h"
#include "window/qt/controlfonts.h"
#include "window/qt/defaultbutton.h"
#include "window/qt/textstart.h"
#include "window/qt/twips.h"

namespace harumoa {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(ToQString(kMainForm.name));
    createClientArea();
    createControls();
    createTabOrder();
    createDefaultButton();
    createCompositionGuard();
    createMenus();
    createCommands();
    connect(&printQueue_, &PrintQueue::finished, this, &ReportPrint);
    // The layout is fixed in twips, so the window keeps its size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::createClientArea() {
    clientArea_ = new QWidget(this);
    clientArea_->setFixedSize(TwipsToPixels(kMainForm.clientWidth),
                              TwipsToPixels(kMainForm.clientHeight));
    QPalette palette = FormPalette();
    palette.setColor(QPalette::Window, ToQColor(kMainForm.backColour));
    palette.setColor(QPalette::WindowText, ToQColor(kMainForm.foreColour));
    clientArea_->setPalette(palette);
    clientArea_->setAutoFillBackground(true);
    clientArea_->setFont(ControlFont(FontFace::Gothic));
    setCentralWidget(clientArea_);
}

void MainWindow::createControls() {
    controls_.reserve(kControlIds.size());
    for (const ControlId id : kControlIds) controls_.push_back(CreateControl(id, *clientArea_));
}

void MainWindow::createTabOrder() {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].tabIndex >= 0) order.push_back(i);
    }
    std::ranges::sort(order, {}, [](std::size_t i) { return kControls[i].tabIndex; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(controls_[order[i - 1]], controls_[order[i]]);
    }
    if (!order.empty()) controls_[order.front()]->setFocus();
}

void MainWindow::createDefaultButton() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (!kControls[i].defaultButton) continue;
        auto* enter = new DefaultButton(static_cast<QPushButton&>(*controls_[i]));
        for (std::size_t j = 0; j < kControls.size(); ++j) {
            const ControlKind kind = kControls[j].kind;
            if (kind == ControlKind::TextBox || kind == ControlKind::ComboBox) {
                enter->watch(*controls_[j]);
            }
        }
    }
}

void MainWindow::createCompositionGuard() {
    auto* guard = new CompositionGuard(*this);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == ControlKind::TextBox) {
            guard->watch(static_cast<QLineEdit&>(*controls_[i]));
        }
    }
}

void MainWindow::createMenus() {
    QMenu* menu = nullptr;
    for (const MenuEntry& item : kMenus) {
        QAction* action = nullptr;
        if (item.title) {
            menu = menuBar()->addMenu(ToQString(item.caption));
            menu->setObjectName(ToQString(item.name));
            action = menu->menuAction();
        } else if (item.caption == "-") {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(ToQString(item.caption));
        }
        action->setObjectName(ToQString(item.name));
        menuItems_.push_back(action);
    }
}

void MainWindow::createCommands() {
    for (const CommandBinding& binding : kCommandBindings) {
        const auto perform = [this, command = binding.command] { Perform(command, *this); };
        if (binding.button) {
            auto& button = static_cast<QPushButton&>(control(*binding.button));
            connect(&button, &QPushButton::clicked, this, perform);
        }
        connect(&action(binding.menuItem), &QAction::triggered, this, perform);
        if (!binding.key.empty()) {
            auto* key = new QShortcut(QKeySequence(ToQString(binding.key)), this);
            connect(key, &QShortcut::activated, this, perform);
        }
    }
}

QLineEdit& MainWindow::textBox(ControlId id) const { return static_cast<QLineEdit&>(control(id)); }

QAction& MainWindow::action(MenuId item) const { return *menuItems_[item.slot()]; }

// What the commands ask of the front end.

FormAccess& MainWindow::controls() { return *this; }

void MainWindow::printWindow() {
    printQueue_.print(RecordForPrinting(
        *clientArea_, TwipsToMillimetres(kMainForm.clientWidth, kMainForm.clientHeight),
        ToQString(ProgramTitle)));
}

void MainWindow::closeWindow() { close(); }

HelpOutcome MainWindow::openHelp(HelpCommand command, std::string_view title) {
    return OpenHelp(helpFile_, command, title);
}

// FormAccess.

std::string MainWindow::Text(ControlId box) const { return ToUtf8(textBox(box).text()); }

void MainWindow::SetText(ControlId box, std::string_view text) {
    QLineEdit& edit = textBox(box);
    const QString written = ToQString(text);
    // The write-back mostly gives a box its own text again. Where the box
    // would look just the same (the text, nothing selected, the cursor where
    // it rests), it is left alone rather than repainted: the calculate
    // command's result then reaches the screen sooner.
    if (edit.text() == written && !edit.hasSelectedText() &&
        edit.cursorPosition() == RestingCursor(edit)) {
        return;
    }
    // The typing limit is for people: what the program writes shows whole.
    const QValidator* limit = edit.validator();
    edit.setValidator(nullptr);
    edit.setText(written);
    edit.setValidator(limit);
    // Given its own text again, a box sees no change of text, which is what
    // brings the cursor of a box without the focus back to its start; so the
    // cursor is put where it rests here.
    edit.setCursorPosition(RestingCursor(edit));
}

void MainWindow::SetFocus(ControlId box) { control(box).setFocus(Qt::OtherFocusReason); }

void MainWindow::SetSelStart(ControlId box, std::int16_t start) {
    QLineEdit& edit = textBox(box);
    edit.setCursorPosition(std::clamp<int>(start, 0, static_cast<int>(edit.text().size())));
}

void MainWindow::SetSelLength(ControlId box, std::int16_t length) {
    QLineEdit& edit = textBox(box);
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int room = static_cast<int>(edit.text().size()) - start;
    edit.setSelection(start, std::clamp<int>(length, 0, room));
}

void MainWindow::SetCaption(ControlId label, std::string_view caption) {
    static_cast<QLabel&>(control(label)).setText(ToQString(caption));
}

std::int16_t MainWindow::ListIndex(ControlId list) const {
    return static_cast<std::int16_t>(static_cast<const QComboBox&>(control(list)).currentIndex());
}

void MainWindow::SetListIndex(ControlId list, std::int16_t index) {
    auto& box = static_cast<QComboBox&>(control(list));
    box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1);
}

// Start-up.

void MainWindow::AddItem(ControlId list, std::string_view item) {
    static_cast<QComboBox&>(control(list)).addItem(ToQString(item));
}

void MainWindow::SetWindowCaption(std::string_view caption) { setWindowTitle(ToQString(caption)); }

// The edges are the window's outer ones, title bar included. Placed through
// the native window's frame position, an X11 window manager puts its frame
// there (a plain move() places the inside, the frame ending up above and left
// of it); Wayland's compositor places windows itself.
void MainWindow::MoveTo(int leftTwips, int topTwips) {
    const QPoint place =
        screen()->geometry().topLeft() + QPoint(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
    // The window's final size and place first, so that showing it changes
    // neither: either would make Qt place the inside again.
    layout()->activate();
    move(place);
    winId();  // the native window, whose frame is to be placed
    windowHandle()->setFramePosition(place);
}

void MainWindow::SetBackColour(ControlId id, Colour colour) {
    harumoa::SetBackColour(control(id), id.entry().kind, colour);
}

void MainWindow::SetForeColour(ControlId id, Colour colour) {
    harumoa::SetForeColour(control(id), id.entry().kind, colour);
}

void MainWindow::SetTabStop(ControlId id, bool stops) {
    control(id).setFocusPolicy(stops ? Qt::StrongFocus : Qt::ClickFocus);
}

void MainWindow::SetHelpFile(std::string_view fileName) { helpFile_ = fileName; }

}  // namespace harumoa
