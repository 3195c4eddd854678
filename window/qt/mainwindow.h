#pragma once
// frmMain, the program's one window, built from the control table.
//
//   typed text -> MainWindow (a Form) -> RunSimulation / ClearForm -> captions
//
// The window holds the controls and turns clicks, menu items and keys into
// commands; the calculation and the clear command reach the controls only
// through FormAccess, exactly as they reach the headless window.

#include <QMainWindow>
#include <string>
#include <vector>

#include "platform/helpviewer/help.h"
#include "platform/qt/printqueue.h"
#include "window/model/form.h"

class QAction;
class QLineEdit;

namespace harumoa {

class MainWindow final : public QMainWindow, public Form {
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

  private slots:
    void simulationClicked();
    void clearClicked();
    void printClicked();
    void printFinished(harumoa::PrintOutcome outcome);
    void exitClicked();
    void helpContentsClicked();
    void helpSearchClicked();
    void aboutClicked();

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
    void openHelp(HelpCommand command);

    // Widgets
    QWidget* clientArea_ = nullptr;
    std::vector<QWidget*> controls_;   // in the order of kControls
    std::vector<QAction*> menuItems_;  // in the order of kMenus

    std::string helpFile_;
    // The print command returns at once; the outcome comes back later.
    PrintQueue printQueue_;
};

}  // namespace harumoa
