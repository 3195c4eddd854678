// The yardstick for start-up: a bare Qt 6 Widgets program that does each step
// ハルモア does between its start and a result on the screen, and nothing else.
// Qt's texts in Japanese, the window icon; the version box with the same seven
// lines; the main window built while the box is up, from the same control
// table (places, colours, borders, captions, menus) in the same fonts, set
// once on the client area and once on the notice; the same start-up writes
// once the box is closed; and on Enter the same calculation, whose captions
// go into the result cells. What ハルモア adds on top (its focus ring, typing
// limits, accessibility marks, input-method guard, printing) is left out.
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <memory>
#include <vector>

#include "calc/command/simulation.h"
#include "calc/programtitle.h"
#include "platform/numbers.h"
#include "platform/today.h"
#include "platform/tooloptions.h"
#include "window/commands/startup.h"
#include "window/commands/versioninfo.h"
#include "window/model/headlessform.h"

namespace {

using namespace harumoa;

// A twip is 1/1440 inch, so at 96 pixels an inch one pixel is 1440 / 96 = 15 twips.
constexpr int kTwipsPerPixel = 15;

// The four numbers are divided separately and integer division drops the remainder, so a right
// edge can fall a pixel short of its own conversion: left 100 and width 100 give 6 + 6 = 12, while
// 200 / 15 is 13.
QRect Pixels(const TwipsRect& r) {
    return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
            r.height / kTwipsPerPixel};
}

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Red sits in the lowest byte, then green, then blue: 0xFF8000 gives red 0x00, green 0x80, blue
// 0xFF. The two system colours are compared first because they name a role and are not to be split
// into channels.
QColor Colour(harumoa::Colour c) {
    if (c == kSystemWindowBackground) return Qt::white;
    if (c == kSystemWindowText) return Qt::black;
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

// Gives the horizontal flag alone, and whatever is neither left nor right is centred; callers add
// a vertical flag where they want one.
Qt::Alignment Horizontal(Alignment a) {
    return a == Alignment::Left    ? Qt::AlignLeft
           : a == Alignment::Right ? Qt::AlignRight
                                   : Qt::AlignHCenter;
}

// The widget comes back without a parent, place or font. The caller must give it a parent, which
// then owns it. A combo box comes back empty; main fills it once the window stands.
QWidget* MakeControl(const ControlEntry& entry) {
    QPalette palette;
    switch (entry.kind) {
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(Text(entry.caption));
            box->setAlignment(Horizontal(entry.alignment) | Qt::AlignVCenter);
            palette.setColor(QPalette::Base, Colour(entry.backColour));
            palette.setColor(QPalette::Text, Colour(entry.foreColour));
            box->setPalette(palette);
            return box;
        }
        case ControlKind::ComboBox: {
            auto* list = new QComboBox;
            // Widget styles differ in whether they paint a closed combo box as a field or as a
            // button, so both pairs of roles get the table's colours.
            for (const auto role : {QPalette::Base, QPalette::Button}) {
                palette.setColor(role, Colour(entry.backColour));
            }
            for (const auto role : {QPalette::Text, QPalette::ButtonText}) {
                palette.setColor(role, Colour(entry.foreColour));
            }
            list->setPalette(palette);
            return list;
        }
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(Text(entry.caption));
            button->setAutoDefault(false);
            button->setDefault(entry.defaultButton);
            palette.setColor(QPalette::Button, Colour(entry.backColour));
            palette.setColor(QPalette::ButtonText, Colour(entry.foreColour));
            button->setPalette(palette);
            return button;
        }
        // Labels are built below the switch, which the other kinds leave by returning.
        case ControlKind::Label:
            break;
    }
    auto* label = new QLabel;
    // QLabel by default guesses whether a text is rich text; fixing the format first keeps a
    // caption with markup-like characters literal.
    label->setTextFormat(Qt::PlainText);
    label->setText(Text(entry.caption));
    if (entry.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(1);
        label->setAlignment(Horizontal(entry.alignment));
    } else {
        label->setAlignment(Horizontal(entry.alignment) | Qt::AlignTop);
    }
    // A label without automatic fill lets the client area show through, so a transparent entry
    // needs no Window colour.
    if (entry.backColour != kTransparent) {
        label->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, Colour(entry.backColour));
    }
    palette.setColor(QPalette::WindowText, Colour(entry.foreColour));
    label->setPalette(palette);
    return label;
}

class Window final : public QMainWindow {
  public:
    Window() {
        auto* area = new QWidget(this);
        area->setFixedSize(kMainForm.clientWidth / kTwipsPerPixel,
                           kMainForm.clientHeight / kTwipsPerPixel);
        // QPalette derives its other roles from the one colour given, so the field background and
        // the text roles are then set outright.
        QPalette palette(Colour(kMainForm.backColour));
        palette.setColor(QPalette::Base, Qt::white);
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            palette.setColor(role, Qt::black);
        }
        area->setPalette(palette);
        area->setAutoFillBackground(true);
        // The fonts that ハルモア draws with where the package's gothic is
        // installed, named as found.
        QFont gothic(QStringLiteral("IPAGothic"));
        gothic.setPointSizeF(kMainForm.fontPoints);
        area->setFont(gothic);
        QFont serif(QStringLiteral("Liberation Serif"));
        // The gothic stands second as the fallback for characters the serif has no glyphs for,
        // such as Japanese.
        serif.setFamilies({serif.family(), gothic.family()});
        serif.setPointSizeF(kSerifFontPoints);
        setCentralWidget(area);
        // Holds the window at its size hint, the fixed client area plus the menu bar, so it can't
        // be resized by hand.
        layout()->setSizeConstraint(QLayout::SetFixedSize);

        // Indexed by tabIndex, with null for unused places. The indices must be distinct and run
        // from 0 without a gap: the linking loop below stops at the first null, and the front
        // element is dereferenced.
        std::vector<QWidget*> tabOrder(kControls.size(), nullptr);
        for (const ControlId id : kControlIds) {
            const ControlEntry& entry = id.entry();
            QWidget* control = MakeControl(entry);
            // setParent moves a widget to (0, 0) of its new parent, so the geometry has to be set
            // after it.
            control->setParent(area);
            control->setGeometry(Pixels(entry.place));
            if (entry.font == FontFace::Serif) control->setFont(serif);
            control->setFocusPolicy(entry.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
            // control() finds a widget by id.slot(), so kControlIds must run in slot order.
            controls_.push_back(control);
            if (entry.tabIndex >= 0) tabOrder[static_cast<std::size_t>(entry.tabIndex)] = control;
            if (auto* box = qobject_cast<QLineEdit*>(control)) {
                // Enter in a text box calculates through this signal; Qt's default-button handling
                // works in dialogs, and this is a main window.
                connect(box, &QLineEdit::returnPressed, this, &Window::calculate);
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                if (entry.defaultButton)
                    connect(button, &QPushButton::clicked, this, &Window::calculate);
                if (entry.name == "cmdExit")
                    connect(button, &QPushButton::clicked, this, &QWidget::close);
            }
        }
        for (std::size_t i = 1; i < tabOrder.size() && tabOrder[i] != nullptr; ++i) {
            setTabOrder(tabOrder[i - 1], tabOrder[i]);
        }
        tabOrder.front()->setFocus();

        // The first row of kMenus must be a title, since later rows are added through this
        // pointer.
        QMenu* menu = nullptr;
        for (const MenuEntry& item : kMenus) {
            if (item.title) {
                menu = menuBar()->addMenu(Text(item.caption));
            } else if (item.caption == "-") {
                menu->addSeparator();
            } else {
                QAction* action = menu->addAction(Text(item.caption));
                if (item.name == "mnuFileSimulation")
                    connect(action, &QAction::triggered, this, &Window::calculate);
                if (item.name == "mnuFileExit")
                    connect(action, &QAction::triggered, this, &QWidget::close);
            }
        }
    }

    QWidget& control(ControlId id) const { return *controls_[id.slot()]; }

    // Where start-up puts the window, the native window's frame included.
    void place() {
        const QPoint at = screen()->geometry().topLeft() + QPoint(kWindowLeftTwips / kTwipsPerPixel,
                                                                  kWindowTopTwips / kTwipsPerPixel);
        move(at);
        // Asking for the id forces the native window into being; until then windowHandle() is
        // null.
        winId();
        windowHandle()->setFramePosition(at);
    }

  private:
    // The calculate command on a window without a screen that holds the same
    // inputs; its result cells are the captions to show.
    void calculate() {
        HeadlessForm form;
        for (const ControlId id : kControlIds) {
            if (auto* box = qobject_cast<QLineEdit*>(&control(id))) {
                form.SetText(id, box->text().toStdString());
            } else if (auto* list = qobject_cast<QComboBox*>(&control(id))) {
                // The items go in before the index that refers to them, in the same order as main
                // fills the visible list, so an index means the same pattern in both.
                form.AddItem(id, kPatternLowerInstalments);
                form.AddItem(id, kPatternShortenTerm);
                form.SetListIndex(id, static_cast<std::int16_t>(list->currentIndex()));
            }
        }
        // The run also writes normalised inputs into the form, but just the result captions are
        // copied back, so the visible boxes keep what was typed.
        RunSimulation(form);
        for (const ControlId id : kControlIds) {
            // The result cells are the table's right-aligned labels.
            if (id.entry().kind != ControlKind::Label || id.entry().alignment != Alignment::Right) {
                continue;
            }
            // The cast rests on MakeControl building a QLabel for this kind.
            static_cast<QLabel&>(control(id)).setText(Text(form.Caption(id)));
        }
    }

    // Borrowed pointers; the client area owns the widgets.
    std::vector<QWidget*> controls_;
};

// Runs `action` once the first window has been painted, as ハルモア builds its
// window.
class AfterFirstPaint final : public QObject {
  public:
    // Needs a living QApplication, as the filter is installed on it.
    explicit AfterFirstPaint(std::function<void()> action) : action_(std::move(action)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Child widgets get paint events too; isWindow() lets top-level ones through.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // Removed at the first hit, so later paints can't schedule the action again.
            qApp->removeEventFilter(this);
            // The filter sees the event before the widget does. A zero timer puts the action off
            // until control is back in the event loop, after this paint has been handled.
            QTimer::singleShot(0, this, action_);
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before QApplication exists, so a call that ends here needs no display.
    if (const auto status = AnswerToolOptions(argc, argv, "yardstick", "yardstick")) {
        return *status;
    }
    QApplication app(argc, argv);
    // Installing doesn't pass ownership, so the translator has to live until the event loop ends.
    // It is installed before the first widget so that the box's button is already translated.
    QTranslator japanese;
    if (japanese.load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&japanese);
    }
    QIcon icon;
    for (const int size : {32, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/harumoa-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);

    // Declared after app, so the widgets are destroyed before it, and before the object whose
    // action refers to it.
    std::unique_ptr<Window> window;
    const AfterFirstPaint build([&window] {
        window = std::make_unique<Window>();
        window->place();
    });
    QString lines = Text(VersionInfoText());
    lines.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::Information, QStringLiteral("バージョン情報"), lines,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // exec() runs a nested event loop, and it is in there that the deferred build takes place
    // while the box is up.
    box.exec();
    if (!window) window = std::make_unique<Window>();

    // Index 0 has to be the lower-instalments pattern, because the calculation takes the list
    // index as the pattern number and 0 means that one.
    auto& list = static_cast<QComboBox&>(window->control(Ctl("cboSimType")));
    list.addItem(Text(kPatternLowerInstalments));
    list.addItem(Text(kPatternShortenTerm));
    list.setCurrentIndex(0);
    // Read once, so year and month belong to the same day even if midnight passes in between.
    const Date today = Today();
    static_cast<QLineEdit&>(window->control(Ctl("txtKuriYYYY")))
        .setText(Text(NumberText(today.year)));
    static_cast<QLineEdit&>(window->control(Ctl("txtKuriMM")))
        .setText(Text(NumberText(today.month)));
    window->setWindowTitle(Text(ProgramTitle));
    window->show();
    // Returns when the last window closes, Qt's default, which is why the exit button and menu
    // item need no more than close().
    return QApplication::exec();
}
