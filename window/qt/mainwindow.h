#pragma once
// frmMain, the program's one window, built from the control table.
//
//   typed text -> MainWindow (a Form) -> Perform(command) -> captions
//
// The window draws the controls and hands every click, menu item and key of
// the command table (window/commands/commandtable.h) to Perform; the commands
// reach the controls only through FormAccess, exactly as they reach the
// headless window, and come back for what only the window can do: print,
// close and open the help.

#include <QMainWindow>
#include <string>
#include <vector>

#include "platform/helpviewer/help.h"
#include "platform/qt/printqueue.h"
#include "window/commands/commands.h"
#include "window/model/form.h"

class QAction;
class QLineEdit;

namespace harumoa {

class MainWindow final : public QMainWindow, public Form, public CommandWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    // FormAccess
    std::string Text(ControlId box) const override;
    void SetText(ControlId box, std::string_view text) override;
    void SetFocus(ControlId box) override;
    void SetSelStart(ControlId box, std::int16_t start) override;
    void SetSelLength(ControlId box, std::int16_t length) override;
    void SetCaption(ControlId label, std::string_view caption) override;
    std::int16_t ListIndex(ControlId list) const override;
    void SetListIndex(ControlId list, std::int16_t index) override;

    // Form
    void AddItem(ControlId list, std::string_view item) override;
    void SetWindowCaption(std::string_view caption) override;
    void MoveTo(int leftTwips, int topTwips) override;
    void SetBackColour(ControlId control, Colour colour) override;
    void SetForeColour(ControlId control, Colour colour) override;
    void SetTabStop(ControlId control, bool stops) override;
    void SetHelpFile(std::string_view fileName) override;

    // Gives up the print under way and those queued, unreported: for a
    // program that must end now rather than let a job run out its time.
    void abandonPrinting() { printQueue_.abandon(); }

    // CommandWindow
    FormAccess& controls() override;
    void printWindow() override;
    void closeWindow() override;
    HelpOutcome openHelp(HelpCommand command, std::string_view title) override;

  private:
    void createClientArea();
    void createControls();
    void createTabOrder();
    void createDefaultButton();
    void createCompositionGuard();
    void createMenus();
    void createCommands();

    QWidget& control(ControlId id) const { return *controls_[id.slot()]; }
    QLineEdit& textBox(ControlId id) const;
    QAction& action(MenuId item) const;

    // Widgets
    QWidget* clientArea_ = nullptr;
    std::vector<QWidget*> controls_;   // in the order of kControls
    std::vector<QAction*> menuItems_;  // in the order of kMenus

    std::string helpFile_;
    // The print command returns at once; the outcome comes back later.
    PrintQueue printQueue_;
};

}  // namespace harumoa
