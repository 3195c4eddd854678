// Thousands of random key presses, pastes and clicks on the real window, from
// fixed seeds. After every action the window must still answer, with no box
// left open, no box grown past its typing limit by typing, and every
// calculate command ended either by one check message with its field focused
// and selected, or by a whole result table of well-formed numbers. What the
// calculation writes back and which check it reports are worked out from the
// typed texts alone (inputoracle.h), so a wrong message fails as surely as a
// missing one.
//
// A failure names the seed, the step and the actions leading to it. With
// HARUMOA_RANDOM_TRACE set, every action is printed before it is made, so a
// crash shows its last action too.

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "inputoracle.h"
#include "mainwindowtest.h"
#include "randomactions.h"
#include "randomtext.h"
#include "watchdog.h"

namespace harumoa::testing {
namespace {

// An upper bound, since run() stops at the first failure. The test also demands both kinds of full
// table and eight different check messages from each seed, so lowering this can fail a seed
// although no rule was broken.
constexpr int kSteps = 1500;

// Each seed is one test that repeats the same cycle: snapshot() records the window, choose() draws
// an action and what it must lead to, perform() makes it, and verify() compares the new state with
// before_. Everything random is drawn from dice_, so one extra or missing draw anywhere changes
// all the later actions of a seed. The counters and tables_ live as long as the fixture, while the
// window is replaced whenever an exit closes it.
class RandomInput : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    void SetUp() override {
        trace_ = qEnvironmentVariableIsSet("HARUMOA_RANDOM_TRACE");
        open();
    }

    // A new window through the real start-up, as the program starts.
    void open() {
        // The pointers in inputs_, list_ and cells_ belong to the old window and dangle from here
        // until they are looked up again below, so nothing in between may call snapshot() or
        // box(). fail() is fine there, because it reads only before_ and history_.
        window_.reset();
        boxes_.forget();
        window_ = std::make_unique<MainWindow>();
        FormLoad(*window_);
        // The size is tested first, so front() is not reached on an empty list.
        if (boxes_.seen().size() != 1 || boxes_.seen().front().title != u"バージョン情報") {
            fail("start-up did not show the version box once");
        }
        window_->show();
        // QApplication::focusWidget() answers only for the active window, so the focus check below
        // has to wait for the activation.
        if (!QTest::qWaitForWindowActive(window_.get())) fail("the window never became active");
        boxes_.forget();
        const QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->objectName() != u"txtDebt") {
            fail("the window opened with the focus elsewhere than in txtDebt");
        }

        // inputs_ takes the order of kTypedBoxes, so one index means the same box in inputs_, in a
        // Texts and in kTypedBoxes.
        for (std::size_t i = 0; i < kTypedBoxes.size(); ++i) {
            inputs_[i] = &find<QLineEdit>(kTypedBoxes[i].name);
        }
        list_ = &find<QComboBox>("cboSimType");
        // cells_ and grouped_ are filled in step, so grouped_[i] tells how the number in cells_[i]
        // must be written. Both are emptied first because open() runs again after every exit.
        cells_.clear();
        grouped_.clear();
        for (std::size_t r = 0; r < kResultRows.size(); ++r) {
            for (const ControlId cell : kResultRows[r]) {
                cells_.push_back(&find<QLabel>(ControlName(cell)));
                grouped_.push_back(r != 2 && r != 3);  // years and months are not grouped
            }
        }
        cells_.push_back(&find<QLabel>(ControlName(kProfitCell)));
        grouped_.push_back(true);
    }

    // Throws instead of returning null, so callers can use the reference at once and a misspelt
    // name ends the test with that name in the message.
    template <class Widget>
    Widget& find(std::string_view name) const {
        auto* found = window_->findChild<Widget*>(ToQString(name));
        if (found == nullptr) throw std::invalid_argument("no widget " + std::string(name));
        return *found;
    }
    // The name must be one of kTypedBoxes. Any other gives the position one past the end of
    // inputs_, and nothing here checks for that.
    QLineEdit& box(std::string_view name) const {
        return *inputs_[static_cast<std::size_t>(
            std::ranges::find(kTypedBoxes, name, &TypedBox::name) - kTypedBoxes.begin())];
    }

    Snapshot snapshot() const {
        Snapshot s;
        for (std::size_t i = 0; i < inputs_.size(); ++i) s.texts[i] = inputs_[i]->text();
        for (const QLabel* cell : cells_) s.cells.push_back(cell->text());
        const QWidget* focus = QApplication::focusWidget();
        // Having no focus becomes a text of its own, so it can be compared and reported like an
        // object name and matches no real widget.
        s.focus = focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
        s.pattern = list_->currentIndex();
        return s;
    }

    // Records the failure without leaving the caller: ADD_FAILURE is not fatal, so the code after
    // a call still runs, and a caller that cannot go on has to return by itself. The loop in run()
    // then ends through HasFailure().
    void fail(const std::string& what) {
        std::ostringstream out;
        out << "seed " << GetParam() << ", step " << step_ << ": " << what
            << "\n  before the action: " << Describe(before_) << "\n  actions so far:";
        for (const std::string& line : history_) out << "\n    " << line;
        ADD_FAILURE() << out.str();
    }
    // The message is built before the call even when the condition holds. Callers that quote
    // seen[0] therefore have to guard it with seen.empty() inside the message too.
    void expect(bool holds, const std::string& what) {
        if (!holds) fail(what);
    }

    // -----------------------------------------------------------------------
    // Actions.

    // A character as a keyboard or an input method delivers it.
    void typeText(QWidget* target, const QString& text) {
        // Goes one UTF-16 unit at a time, so a surrogate pair arrives as two events. An ASCII '5'
        // is a real key click; a wide '５' (U+FF15) has no key code here and travels only as the
        // text of an event with Key_unknown.
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(target, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
    }
    void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }

    // Index 0 is reached with Home and any other with End, so this can pick only the first and the
    // last entry. That covers the callers, which draw 0 or 1.
    void choosePattern(int index) {
        click(*list_);
        QAbstractItemView* view = list_->view();
        if (QApplication::activePopupWidget() == nullptr || !view->isVisible()) {
            fail("a click on the list opened no drop-down");
            return;
        }
        // Picked with the keys: a click on an item lying over the spot that
        // opened the list counts only after the double-click time.
        QTest::keyClick(view, index == 0 ? Qt::Key_Home : Qt::Key_End);
        QTest::keyClick(view, Qt::Key_Return);
    }

    // Box by box in the order the calculation reads them, each clicked,
    // selected and typed over; the prepayment year mostly follows the contract and the term, as
    // a real plan does, so that whole tables come out often enough.
    void fillForm() {
        // All values are drawn before anything is typed, because the year at index 6 may still be
        // replaced from those at 3 and 4.
        Texts values;
        for (std::size_t i = 0; i < kTypedBoxes.size(); ++i) {
            values[i] = FieldValue(kTypedBoxes[i].name, dice_);
        }
        if (dice_.percent(80)) {
            // With a loan year of 2002 and a term of 35, the year typed is 2002 plus a draw
            // between 0 and 35. A term above 60 counts as 60 and a negative one as 0, so the range
            // given to the dice never runs backwards. In the remaining share of cases the value
            // FieldValue drew stays.
            const double loanYear = Value(LeadingDecimal(values[4]));
            const double term = Value(LeadingDecimal(values[3]));
            values[6] =
                QString::number(static_cast<int>(loanYear) +
                                dice_.between(0, static_cast<int>(std::clamp(term, 0.0, 60.0))));
        }
        for (std::size_t i = 0; i < kTypedBoxes.size(); ++i) {
            QLineEdit& edit = *inputs_[i];
            click(edit);
            // The selection is what makes typing replace the old text. An empty value sends no
            // keys and so leaves the old text in place; verify() is not misled, since it reads the
            // boxes and not the values meant for them.
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            typeText(&edit, values[i]);
        }
    }

    // Picks one random action and says what it must lead to; the action is
    // made by its perform().
    Action choose() {
        // The lambdas below keep this pointer. It stays valid because run() calls perform() before
        // verify(), and only verify() replaces the window.
        QWidget* target = QApplication::focusWidget();
        Action a;
        // The action returned here has an empty perform, which would throw if called; run() looks
        // at HasFailure() before it gets that far.
        if (target == nullptr) {
            fail("no widget has the focus");
            return a;
        }
        a.target = target->objectName();
        const bool inBox = qobject_cast<const QLineEdit*>(target) != nullptr;
        // Captures the local action by reference, so it may be used only inside choose(). What
        // ends up in perform outlives this call and must hold copies.
        const auto on = [&](std::string what, std::function<void()> perform) {
            a.description = ToUtf8(a.target) + ": " + std::move(what);
            a.perform = std::move(perform);
        };
        const auto type = [this, target](QString text) {
            return [this, target, text] { typeText(target, text); };
        };
        const auto press = [target](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            return [target, key, modifiers] { QTest::keyClick(target, key, modifiers); };
        };
        const auto anyBox = [this] {
            return kTypedBoxes[static_cast<std::size_t>(dice_.below(kTypedBoxes.size()))].name;
        };
        const auto menu = [this](std::string_view name) {
            return [this, name] { find<QAction>(name).trigger(); };
        };

        // A case sets expect only when the outcome is something other than an edit, and focusAfter
        // only when the action settles where the focus ends. Left empty, focusAfter means that
        // verify() makes no claim about the focus.
        switch (PickMove(dice_)) {
            case Move::Digit: {
                const QString key = QString::number(dice_.below(10));
                on("key " + ToUtf8(key), type(key));
                break;
            }
            case Move::WideDigit: {
                const QString key = Widen(QString::number(dice_.below(10)));
                on("key " + ToUtf8(key), type(key));
                break;
            }
            case Move::OtherKey: {
                // An ASCII space only where it types: on a button it clicks,
                // on the list it opens the drop-down.
                static constexpr std::array<char16_t, 12> keys{u'-', u'+',  u'－',     u'＋',
                                                               u'.', u'．', u'a',      u'Z',
                                                               u'e', u'万', u'\u3000', u' '};
                // The space stands last in keys, so drawing below 11 instead of 12 leaves it out
                // when the focus is not in a box. A key added to the array has to go before it.
                const QChar key(keys[static_cast<std::size_t>(
                    dice_.below(static_cast<int>(keys.size()) - (inBox ? 0 : 1)))]);
                on("key " + Quoted(key), type(key));
                break;
            }
            case Move::Backspace:
                on("Backspace", press(Qt::Key_Backspace));
                break;
            case Move::Delete:
                on("Delete", press(Qt::Key_Delete));
                break;
            case Move::HomeOrEnd: {
                const bool home = dice_.percent(50);
                on(home ? "Home" : "End", press(home ? Qt::Key_Home : Qt::Key_End));
                break;
            }
            case Move::SelectAll:
                on("Ctrl+A", press(Qt::Key_A, Qt::ControlModifier));
                break;
            case Move::Tab:
                // Worked out from the control table before the key is sent, so the window's real
                // tab order is compared with an independent answer.
                a.focusAfter = nextInTabOrder(a.target, +1);
                on("Tab", press(Qt::Key_Tab));
                break;
            case Move::BackTab:
                a.focusAfter = nextInTabOrder(a.target, -1);
                on("Shift+Tab", press(Qt::Key_Backtab, Qt::ShiftModifier));
                break;
            case Move::Enter:
                // Enter clicks a focused button, and the default button
                // anywhere else.
                a.expect = a.target == u"cmdClear"  ? Expect::Clear
                           : a.target == u"cmdExit" ? Expect::Exit
                                                    : Expect::Calculate;
                // This holds only for a run that passes its checks. When one fails,
                // verifyCalculate() expects the focus in that check's field and ignores this
                // value.
                if (a.expect == Expect::Calculate) a.focusAfter = a.target;
                if (dice_.percent(30)) {
                    on("keypad Enter", press(Qt::Key_Enter, Qt::KeypadModifier));
                } else {
                    on("Return", press(Qt::Key_Return));
                }
                break;
            case Move::TypeValue: {
                // Mostly what the box is for, sometimes what belongs elsewhere.
                const std::string meant =
                    inBox && dice_.percent(70) ? ToUtf8(a.target) : std::string(anyBox());
                const QString value = FieldValue(meant, dice_);
                on("Ctrl+A, then types " + Quoted(value), [this, target, value] {
                    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                    typeText(target, value);
                });
                break;
            }
            case Move::Compose: {
                // Up to four digits, as many as the widest box takes.
                const QString value = Widen(QString::number(dice_.below(10000))) + u'万';
                // The text arrives in one event instead of key by key, so the typing limit is also
                // tried against an insertion of several characters. A draw of 350 commits ３５０万; a
                // draw of four digits commits five characters.
                on("input method commits " + Quoted(value), [target, value] {
                    QInputMethodEvent commit;
                    commit.setCommitString(value);
                    QApplication::sendEvent(target, &commit);
                });
                break;
            }
            case Move::Paste: {
                const QString text = PasteText(dice_);
                on("Ctrl+V of " + Quoted(text), [target, text] {
                    QGuiApplication::clipboard()->setText(text);
                    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
                });
                break;
            }
            case Move::ClickBox: {
                const std::string_view name = anyBox();
                // The target remains the widget that had the focus before the click. verifyEdit()
                // therefore reports a change of text in the clicked box, unless it was the focused
                // one already.
                a.focusAfter = ToQString(name);
                on("click into " + std::string(name), [this, name] { click(box(name)); });
                break;
            }
            case Move::TypeLoan:
                // fillForm() ends in the last box of kTypedBoxes, so the focus stays there unless
                // a choice from the list follows and takes it. a.pattern remains -1 when no
                // pattern is chosen, which is also how verifyEdit() learns that the list was left
                // alone.
                a.anyBox = true;
                a.focusAfter = QStringLiteral("txtDebtKuri");
                if (dice_.percent(50)) {
                    a.pattern = dice_.below(2);
                    a.focusAfter = QStringLiteral("cboSimType");
                }
                on("types a whole loan, box by box" +
                       (a.pattern < 0 ? std::string() : ", pattern " + std::to_string(a.pattern)),
                   [this, pattern = a.pattern] {
                       // The values are drawn while the action is performed, so neither the
                       // description nor the trace lists them. They can be read from the state
                       // before the next action.
                       fillForm();
                       if (pattern >= 0) choosePattern(pattern);
                   });
                break;
            case Move::ClickCalculate:
                a.expect = Expect::Calculate;
                // A click gives the button the focus, while Enter and the menu command leave it
                // where it was; hence the different focusAfter in those cases.
                a.focusAfter = QStringLiteral("cmdSimulation");
                on("click cmdSimulation", [this] { click(find<QPushButton>("cmdSimulation")); });
                break;
            case Move::ClickClear:
                a.expect = Expect::Clear;
                on("click cmdClear", [this] { click(find<QPushButton>("cmdClear")); });
                break;
            case Move::ClickExit:
                a.expect = Expect::Exit;
                on("click cmdExit", [this] { click(find<QPushButton>("cmdExit")); });
                break;
            case Move::ChoosePattern:
                a.expect = Expect::Pattern;
                a.pattern = dice_.below(2);
                a.focusAfter = QStringLiteral("cboSimType");
                on("chooses pattern " + std::to_string(a.pattern),
                   [this, index = a.pattern] { choosePattern(index); });
                break;
            case Move::MenuCalculate:
                a.expect = Expect::Calculate;
                a.focusAfter = a.target;
                on("menu mnuFileSimulation", menu("mnuFileSimulation"));
                break;
            case Move::MenuClear:
                a.expect = Expect::Clear;
                on("menu mnuFileClear", menu("mnuFileClear"));
                break;
            case Move::MenuAbout:
                a.expect = Expect::VersionBox;
                a.focusAfter = a.target;
                on("menu mnuHelpAbout", menu("mnuHelpAbout"));
                break;
        }
        return a;
    }

    static QString nextInTabOrder(const QString& from, int direction) {
        std::vector<const ControlEntry*> order;
        for (const ControlEntry& entry : kControls) {
            if (entry.tabIndex >= 0) order.push_back(&entry);
        }
        std::ranges::sort(order, {}, &ControlEntry::tabIndex);
        const auto at = std::ranges::find(order, ToUtf8(from), [](const ControlEntry* entry) {
            return std::string(entry->name);
        });
        // For a widget outside the tab order the empty name makes verify() skip the focus check.
        if (at == order.end()) return {};
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        // Adding n before the remainder keeps the result from going negative: with 10 controls,
        // going back from position 0 gives (0 - 1 + 10) % 10 = 9, the last one, and going on from
        // 9 gives 0.
        const std::ptrdiff_t next = ((at - order.begin()) + direction + n) % n;
        return ToQString(order[static_cast<std::size_t>(next)]->name);
    }

    // -----------------------------------------------------------------------
    // What must hold afterwards.

    void verify(const Action& a) {
        const std::vector<SeenBox> seen = boxes_.seen();
        expect(QApplication::activeModalWidget() == nullptr, "a modal box is still open");
        expect(QApplication::activePopupWidget() == nullptr, "a popup is still open");
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            expect(!(top->isVisible() && qobject_cast<const QMessageBox*>(top)),
                   "a message box is still on screen");
        }
        // Handled before the rest because the window is meant to be gone. open() puts a new one in
        // its place, to which before_ does not apply, so nothing below may run; the next step
        // takes a fresh snapshot.
        if (a.expect == Expect::Exit) {
            expect(seen.empty(), "exit asked something");
            expect(!window_->isVisible(), "exit left the window open");
            ++exits_;
            open();
            return;
        }
        expect(window_->isVisible(), "the window closed on " + a.description);
        // Only an action that showed a box or chose from the drop-down can have lost the
        // activation that way. After any other the activation is not restored, so losing it fails
        // the check below.
        const bool hadOwnWindow = !seen.empty() || a.pattern >= 0;
        const QWidget* active = QApplication::activeWindow();
        if (hadOwnWindow && (active == nullptr || !active->isVisible())) {
            // A window system gives the activation back to the window that a
            // closed box or drop-down belonged to; the offscreen platform
            // leaves it where it was, so the test does, and the window's
            // focus comes back with it.
            window_->activateWindow();
            const bool active =
                QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); });
            expect(active, "the window cannot be activated again");
        }
        expect(QApplication::activeWindow() == window_.get(), "the window is no longer active");
        // Taken only after the window is active again, because the focus read by snapshot() would
        // otherwise be missing.
        const Snapshot after = snapshot();

        switch (a.expect) {
            case Expect::Edit:
                verifyEdit(a, seen, after);
                break;
            case Expect::Calculate:
                verifyCalculate(a, seen, after);
                break;
            case Expect::Clear:
                verifyClear(seen, after);
                break;
            case Expect::VersionBox:
                verifyVersionBox(seen, after);
                break;
            case Expect::Pattern:
                verifyUntouched(seen, after, a.pattern);
                break;
            case Expect::Exit:
                break;
        }
        // Calculate is left out because its focus depends on whether a check failed;
        // verifyCalculate() judges both outcomes.
        if (!a.focusAfter.isEmpty() && a.expect != Expect::Calculate) {
            expect(after.focus == a.focusAfter,
                   "the focus is in " + ToUtf8(after.focus) + ", not in " + ToUtf8(a.focusAfter));
        }
    }

    void verifyEdit(const Action& a, const std::vector<SeenBox>& seen, const Snapshot& after) {
        expect(seen.empty(), "typing showed a box: " + ToUtf8(seen.empty() ? "" : seen[0].text));
        expect(after.cells == before_.cells, "typing changed the result table");
        // Among edits, only typing a whole loan with a pattern gets here with one set; a plain
        // choice from the list goes to verifyUntouched().
        if (a.pattern >= 0) {
            expect(after.pattern == a.pattern, "the list shows " + std::to_string(after.pattern) +
                                                   ", not " + std::to_string(a.pattern));
        } else {
            // With the focus on the list, keys such as Home and End move its selection, so a
            // change is accepted there.
            expect(after.pattern == before_.pattern || a.target == u"cboSimType",
                   "keys for another widget changed the list");
        }
        for (std::size_t i = 0; i < kTypedBoxes.size(); ++i) {
            const std::string_view name = kTypedBoxes[i].name;
            const QString& old = before_.texts[i];
            const QString& now = after.texts[i];
            expect(now == old || a.anyBox || a.target == ToQString(name),
                   std::string(name) + " changed by keys that went to " + ToUtf8(a.target));
            // A box that is already longer than its limit may keep its length or shrink, but not
            // grow. With a limit of 4, a text of 3 may become 4 but not 5, and one of 6 may stay
            // at 6. Every box in kTypedBoxes needs an entry in kInputs, since the search result is
            // used unchecked.
            const int limit = std::ranges::find(kInputs, name, &InputEntry::box)->typingLimit;
            expect(now.size() <= std::max<qsizetype>(limit, old.size()),
                   std::string(name) + " typed past its limit of " + std::to_string(limit) + ": " +
                       Quoted(now));
        }
    }

    void verifyCalculate(const Action& a, const std::vector<SeenBox>& seen, const Snapshot& after) {
        ++calculations_;
        // Worked out from the texts before the action, as the boxes now hold what the calculation
        // wrote back. The comparison comes before the checks are looked at, so the write-back must
        // be right even when a check fails.
        const Texts written = WrittenBack(before_.texts);
        for (std::size_t i = 0; i < written.size(); ++i) {
            expect(after.texts[i] == written[i],
                   std::string(kTypedBoxes[i].name) + " written back as " + Quoted(after.texts[i]) +
                       " from " + Quoted(before_.texts[i]) + ", not as " + Quoted(written[i]));
        }
        // The checks are applied to the written back texts, not to the typed ones. The result is
        // the position in Checks(), or nothing when the run must produce a table.
        const std::optional<std::size_t> failing = FailingCheck(written);
        if (failing) {
            const ExpectedCheck& check = Checks()[*failing];
            ++messages_[*failing];
            // Returns on any other count, since the lines below read seen[0] and would have no box
            // to read after a missing message.
            if (seen.size() != 1) {
                fail("a failed check showed " + std::to_string(seen.size()) + " boxes instead of " +
                     ToUtf8(check.text));
                return;
            }
            expect(seen[0].text == check.text,
                   "the box says " + ToUtf8(seen[0].text) + ", not " + ToUtf8(check.text));
            expect(seen[0].title == ToQString(ProgramTitle),
                   "the box's title is " + ToUtf8(seen[0].title));
            expect(seen[0].icon == QMessageBox::Warning, "the box has no warning icon");
            expect(seen[0].buttons == QStringList{QStringLiteral("OK")}, "the box is not OK only");
            expect(after.focus == ToQString(check.field), "after the message the focus is in " +
                                                              ToUtf8(after.focus) + ", not in " +
                                                              std::string(check.field));
            const QLineEdit& field = box(check.field);
            expect(field.selectionStart() == 0 && field.selectedText() == field.text(),
                   std::string(check.field) + " is not selected whole: " +
                       Quoted(field.selectedText()) + " of " + Quoted(field.text()));
            expect(after.cells == before_.cells, "a failed check changed the result table");
            return;
        }
        // Counted only for runs whose inputs pass every check; the test requires both counters to
        // be above zero at the end.
        ++(after.pattern == 0 ? lowered_ : shortened_);
        expect(seen.empty(),
               "a run that passes every check showed " + ToUtf8(seen.empty() ? "" : seen[0].text));
        for (std::size_t i = 0; i < after.cells.size(); ++i) {
            expect(WellFormed(after.cells[i], grouped_[i]),
                   ToUtf8(cells_[i]->objectName()) + " shows " + Quoted(after.cells[i]));
        }
        // The table follows from the inputs alone.
        const auto [known, fresh] = tables_.try_emplace({after.texts, after.pattern}, after.cells);
        expect(fresh || known->second == after.cells, "the same inputs gave another table");
        expect(after.focus == a.focusAfter,
               "a run that passed moved the focus to " + ToUtf8(after.focus));
    }

    void verifyClear(const std::vector<SeenBox>& seen, const Snapshot& after) {
        expect(seen.empty(), "clear showed a box");
        for (std::size_t i = 0; i < after.texts.size(); ++i) {
            expect(after.texts[i].isEmpty(),
                   std::string(kTypedBoxes[i].name) + " holds " + Quoted(after.texts[i]));
        }
        expect(after.pattern == 0, "clear left the list at " + std::to_string(after.pattern));
        for (std::size_t i = 0; i < after.cells.size(); ++i) {
            expect(after.cells[i] == u"0",
                   ToUtf8(cells_[i]->objectName()) + " shows " + Quoted(after.cells[i]));
        }
        // The actions that clear leave focusAfter empty, so this is where their focus is checked,
        // whether a click, Enter or the menu started them.
        expect(after.focus == u"txtDebt", "clear left the focus in " + ToUtf8(after.focus));
    }

    void verifyVersionBox(const std::vector<SeenBox>& seen, const Snapshot& after) {
        if (seen.size() != 1) {
            fail("the version command showed " + std::to_string(seen.size()) + " boxes");
            return;
        }
        expect(seen[0].title == u"バージョン情報",
               "the version box's title is " + ToUtf8(seen[0].title));
        expect(seen[0].icon == QMessageBox::Information, "the version box has no information icon");
        expect(seen[0].text.startsWith(ToQString(ProgramTitle)),
               "the version box names no program");
        // An empty list is passed because the one box has been judged above and would count as
        // unexpected here.
        verifyUntouched({}, after, before_.pattern);
    }

    // The pattern is a parameter because choosing from the list changes it rightly, while the
    // boxes and the table must stay as they were, with no recalculation.
    void verifyUntouched(const std::vector<SeenBox>& seen, const Snapshot& after, int pattern) {
        expect(seen.empty(), "an unexpected box: " + ToUtf8(seen.empty() ? "" : seen[0].text));
        expect(after.texts == before_.texts, "the boxes changed");
        expect(after.cells == before_.cells, "the result table changed");
        expect(after.pattern == pattern, "the list shows " + std::to_string(after.pattern) +
                                             ", not " + std::to_string(pattern));
    }

    // -----------------------------------------------------------------------

    void run() {
        Watchdog watchdog(GetParam());
        // step_ is a member so that fail() can name it. The loop ends at the first failure, since
        // later steps would be judged from a state that is already wrong.
        for (step_ = 1; step_ <= kSteps && !HasFailure(); ++step_) {
            before_ = snapshot();
            const Action a = choose();
            if (HasFailure()) break;
            // Noted before the action is made, so a failure raised inside perform(), as in
            // choosePattern(), already lists the action that caused it.
            history_.push_back(std::to_string(step_) + " " + a.description);
            if (history_.size() > 40) history_.pop_front();
            if (trace_) std::fprintf(stderr, "%d %s\n", step_, a.description.c_str());
            watchdog.starting(step_, a.description);
            // Clears what start-up or the previous action left, so verify() sees only the boxes of
            // this action.
            boxes_.forget();
            a.perform();
            // Everything the action started has run once it returns; one pass
            // delivers what it posted, and the box watcher's timer cannot keep
            // this from ending.
            QCoreApplication::processEvents();
            verify(a);
        }
    }

    // The clock, the presenter and the watcher are declared before window_, so they exist before
    // any window is built and are destroyed only after the last one is gone.
    ScopedClock clock_{kStartDay};
    ScopedMessagePresenter presenter_{MessageBoxPresenter()};
    MessageBoxWatcher boxes_;
    std::unique_ptr<MainWindow> window_;
    // These pointers, list_ and those in cells_ are not owned here: the widgets belong to window_,
    // and open() looks them up anew for each window.
    std::array<QLineEdit*, kTypedBoxes.size()> inputs_{};
    QComboBox* list_ = nullptr;
    std::vector<QLabel*> cells_;
    std::vector<bool> grouped_;

    Dice dice_{GetParam()};
    bool trace_ = false;
    int step_ = 0;
    Snapshot before_;
    std::deque<std::string> history_;

    int calculations_ = 0;
    // Keyed by the check's position counted from 0, so size() is the number of different checks
    // that failed; the summary prints the positions from 1.
    std::map<std::size_t, int> messages_;
    int lowered_ = 0;
    int shortened_ = 0;
    int exits_ = 0;
    std::map<std::pair<Texts, int>, std::vector<QString>> tables_;
};

TEST_P(RandomInput, HoldsEveryRuleAfterEveryAction) {
    run();
    std::string shown;
    for (const auto& [check, count] : messages_) {
        shown += " " + std::to_string(check + 1) + ":" + std::to_string(count);
    }
    std::printf("seed %u: %d calculations, %d + %d full tables, messages by check%s, %d exits\n",
                GetParam(), calculations_, lowered_, shortened_, shown.c_str(), exits_);
    // A run cut short by a failure may not have reached the tables and messages asked for below,
    // and would only add misleading failures.
    if (HasFailure()) return;
    // A sequence that never got past the checks, or whose keys went nowhere,
    // would pass the rules above without having tried them.
    EXPECT_GT(lowered_, 0) << "no full table for the first pattern";
    EXPECT_GT(shortened_, 0) << "no full table for the second pattern";
    // Counts different checks, not messages: one check failing a hundred times adds one.
    EXPECT_GE(messages_.size(), 8u) << "too few of the check messages came up";
}

// A seed added here must also meet the three minimum counts above within kSteps. The number
// becomes part of the test name, as in seed_4242.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(1u, 20020830u, 4242u),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

}  // namespace
}  // namespace harumoa::testing
