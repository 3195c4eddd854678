/*
 * Carries out the main window's commands. Perform runs the calculation and the clearing on
 * window.controls(), shows the version box directly and leaves printing, closing and help to the
 * CommandWindow. The outcome of opening help is handled at once in OpenHelp, that of a print later
 * in ReportPrint; failures of both end in Warn, and success stays silent.
 */
#include "window/commands/commands.h"

#include <string>

#include "calc/command/simulation.h"
#include "calc/programtitle.h"
#include "platform/message.h"
#include "window/commands/clearform.h"
#include "window/commands/versioninfo.h"

namespace harumoa {
namespace {

void Warn(std::string_view text) { ShowMessage(text, kIconExclamation, ProgramTitle); }

void OpenHelp(CommandWindow& window, HelpCommand command) {
    // openHelp receives a view of this string, which ends with OpenHelp, so a window that needs
    // the title later must copy it.
    const std::string title = std::string(ProgramTitle) + " ヘルプ";
    switch (window.openHelp(command, title)) {
        case HelpOutcome::kShown:
            break;
        case HelpOutcome::kFileMissing:
            Warn("ヘルプファイルが見つかりません");
            break;
        case HelpOutcome::kNoTemporaryFolder:
            Warn("一時フォルダに書き込めないため、ヘルプを開けません");
            break;
    }
}

}  // namespace

void Perform(Command command, CommandWindow& window) {
    // There is no default case: a new Command does nothing until it gets a case here.
    switch (command) {
        case Command::kCalculate:
            RunSimulation(window.controls());
            break;
        case Command::kClear:
            ClearForm(window.controls());
            break;
        case Command::kPrint:
            window.printWindow();
            break;
        case Command::kExit:
            window.closeWindow();
            break;
        case Command::kHelpContents:
            OpenHelp(window, HelpCommand::kContents);
            break;
        case Command::kHelpSearch:
            OpenHelp(window, HelpCommand::kKeywordSearch);
            break;
        case Command::kVersionInfo:
            ShowVersionInfo();
            break;
    }
}

void ReportPrint(PrintOutcome outcome) {
    switch (outcome) {
        case PrintOutcome::kPrinted:
            break;
        case PrintOutcome::kNoPrinter:
            Warn("印刷できるプリンタが見つかりません");
            break;
        case PrintOutcome::kFailed:
            Warn("印刷できませんでした");
            break;
    }
}

}  // namespace harumoa
