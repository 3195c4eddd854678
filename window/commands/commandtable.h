#pragma once
// Every command of the main window and every way in to it: its button, its
// menu item and a key of its own. The Qt window connects each and hands the
// command to Perform (commands.h), so a button and the menu item beside it
// cannot drift apart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "window/model/controltable.h"

namespace harumoa {

enum class Command : std::uint8_t {
    kCalculate,
    kClear,
    kPrint,
    kExit,
    kHelpContents,
    kHelpSearch,
    kVersionInfo,
};

struct CommandBinding {
    Command command;
    std::optional<ControlId> button;  // none when only the menu has the command
    MenuId menuItem;
    std::string_view key;  // a key of its own, as Qt spells it ("F1"); empty for none
};

inline constexpr std::array kCommandBindings{
    CommandBinding{Command::kCalculate, Ctl("cmdSimulation"), Menu("mnuFileSimulation"), {}},
    CommandBinding{Command::kClear, Ctl("cmdClear"), Menu("mnuFileClear"), {}},
    CommandBinding{Command::kPrint, std::nullopt, Menu("mnuFilePrint"), {}},
    CommandBinding{Command::kExit, Ctl("cmdExit"), Menu("mnuFileExit"), {}},
    CommandBinding{Command::kHelpContents, std::nullopt, Menu("mnuHelpContents"), "F1"},
    CommandBinding{Command::kHelpSearch, std::nullopt, Menu("mnuHelpSearch"), {}},
    CommandBinding{Command::kVersionInfo, std::nullopt, Menu("mnuHelpAbout"), {}},
};

namespace command_table_checks {

// A menu item that runs nothing, or two commands, is a slip of the table.
consteval bool EveryMenuItemRunsOneCommand() {
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        const bool item = !kMenus[i].title && kMenus[i].caption != "-";
        int bound = 0;
        for (const CommandBinding& binding : kCommandBindings) {
            if (binding.menuItem.slot() == i) ++bound;
        }
        if (bound != (item ? 1 : 0)) return false;
    }
    return true;
}
static_assert(EveryMenuItemRunsOneCommand(), "a menu item bound to no command, or to two");

}  // namespace command_table_checks

}  // namespace harumoa
