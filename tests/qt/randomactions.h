#pragma once
// The random actions on the window: which kind comes how often, what one must
// lead to, the state it is judged against, and how a failure report spells
// both out.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "inputoracle.h"
#include "randomtext.h"

namespace harumoa::testing {

enum class Move {
    Digit,
    WideDigit,
    OtherKey,
    Backspace,
    Delete,
    HomeOrEnd,
    SelectAll,
    Tab,
    BackTab,
    Enter,
    TypeValue,
    Compose,
    Paste,
    ClickBox,
    TypeLoan,
    ClickCalculate,
    ClickClear,
    ClickExit,
    ChoosePattern,
    MenuCalculate,
    MenuClear,
    MenuAbout,
};
// One kind of action at its fixed odds; the few thousandths the table in
// randomactions.cpp leaves over are digits too.
Move PickMove(Dice& dice);

enum class Expect { Edit, Calculate, Clear, Exit, VersionBox, Pattern };

struct Action {
    std::string description;
    Expect expect = Expect::Edit;
    QString target;       // the focused widget that got the keys
    QString focusAfter;   // where the focus must end when the action decides it
    bool anyBox = false;  // the action may edit boxes other than the target
    int pattern = -1;     // the list position chosen
    std::function<void()> perform;
};

struct Snapshot {
    Texts texts;
    std::vector<QString> cells;
    QString focus;
    int pattern = -1;
};

std::string Describe(const Snapshot& s);

// Line breaks, tabs and halves of surrogate pairs escaped, so that a failure
// report keeps to its lines and shows what was typed.
std::string Quoted(const QString& text);

}  // namespace harumoa::testing
