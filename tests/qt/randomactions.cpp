/*
 * Turns dice rolls into weighted user moves and renders window state and typed text as one-line
 * strings. The table of weights drives the choice of move; the two text helpers are independent of
 * it and keep no state.
 */
#include "randomactions.h"

#include <QChar>
#include <array>
#include <sstream>
#include <utility>

#include "platform/qt/qtstring.h"

namespace harumoa::testing {

namespace {

// How often each move comes, in thousandths.
constexpr std::array<std::pair<Move, int>, 22> kMoves{{
    {Move::Digit, 223},         {Move::WideDigit, 70},     {Move::OtherKey, 50},
    {Move::Backspace, 60},      {Move::Delete, 30},        {Move::HomeOrEnd, 30},
    {Move::SelectAll, 30},      {Move::Tab, 70},           {Move::BackTab, 30},
    {Move::Enter, 60},          {Move::TypeValue, 90},     {Move::Compose, 20},
    {Move::Paste, 50},          {Move::ClickBox, 30},      {Move::TypeLoan, 35},
    {Move::ClickCalculate, 45}, {Move::ClickClear, 15},    {Move::ClickExit, 2},
    {Move::ChoosePattern, 25},  {Move::MenuCalculate, 15}, {Move::MenuClear, 7},
    {Move::MenuAbout, 8},
}};

}  // namespace

Move PickMove(Dice& dice) {
    int roll = dice.below(1000);
    for (const auto& [move, weight] : kMoves) {
        // Subtracting each weight passed over leaves the roll relative to the next entry: 300
        // becomes 77, then 7, which is under 50 and gives OtherKey.
        if (roll < weight) return move;
        roll -= weight;
    }
    // The weights add up to 995, so a roll of 995 or more ends here as a Digit.
    return Move::Digit;
}

std::string Describe(const Snapshot& s) {
    std::ostringstream out;
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
        // Names are matched by index, so the snapshot's texts must follow the order of kTypedBoxes
        // and not outnumber it.
        out << kTypedBoxes[i].name << "=\"" << ToUtf8(s.texts[i]) << "\" ";
    }
    out << "cboSimType=" << s.pattern << " focus=" << ToUtf8(s.focus);
    return out.str();
}

std::string Quoted(const QString& text) {
    std::string quoted = "\"";
    for (const QChar c : text) {
        if (c == u'\n') {
            quoted += "\\n";
        } else if (c == u'\t') {
            quoted += "\\t";
        } else if (c.isSurrogate()) {
            quoted += "\\u" + QString::number(c.unicode(), 16).toStdString();
        } else {
            quoted += ToUtf8(QString(c));
        }
    }
    return quoted + "\"";
}

}  // namespace harumoa::testing
