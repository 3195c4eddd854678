// The calculate command on the headless main window: reading and writing back
// the inputs, the checks and their reports, and the result table.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"
#include "testsupport.h"
#include "window/commands/clearform.h"

namespace harumoa {
namespace {

using testing::Cells;
using testing::Inputs;
using testing::kWorkedExample;
using testing::kWorkedExampleLower;
using testing::kWorkedExampleShorter;
using testing::ResultCells;
using testing::RowName;
using testing::StartedWindowTest;
using testing::StartedWindowTestWithParam;
using testing::Table;
using testing::WorkedWith;

// "0", or a whole number without a leading zero and with an optional '-',
// its digits in groups of three between ',' when grouped. (Checked by hand:
// GCC 12 under the sanitizers takes members of std::regex's states for
// uninitialised, a false -Wmaybe-uninitialized.)
bool IsWholeNumber(std::string_view text, bool grouped) {
    // Accepted up front because the first-digit test below refuses a leading zero. "-0" still
    // fails: without its sign, it starts with '0'.
    if (text == "0") return true;
    // The sign goes before positions are counted, so "-701,353" is judged as "701,353". A lone "-"
    // leaves nothing, so the emptiness test has to come before front().
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || text.front() < '1' || text.front() > '9') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts from the right: size minus i is the number of characters left, this one included,
        // and a separator belongs where that is 4, 8 and so on. In "27,969" i = 2 leaves 4, so ','
        // is required there. An ungrouped "1234" fails at i = 0, where 4 characters are left and
        // '1' is not ','.
        const bool separator = grouped && (text.size() - i) % 4 == 0;
        // The conditional binds more loosely than ||, so both digit comparisons form its second
        // branch.
        if (separator ? text[i] != ',' : text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Every cell reads as a whole number in its row's pattern: no "nan", "inf",
// exponent, stray sign or group separator can get through.
void ExpectWellFormed(const Cells& cells) {
    for (const auto& [name, caption] : cells) {
        // The year and month counts of the remaining term are shown without separators; the other
        // cells are amounts of money. A count of "1,200" is refused as firmly as an amount of
        // "1200".
        const bool count = name.starts_with("lblPayTrm");
        EXPECT_TRUE(IsWholeNumber(caption, !count)) << name << " shows \"" << caption << "\"";
    }
}

// The messages as the program has always shown them, in check order. "～" is
// the full-width tilde U+FF5E and "％" the full-width percent sign U+FF05;
// the bonus message has the ASCII "%".
TEST(CheckTable, HoldsTheMessagesAndFieldsInCheckOrder) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"計算可能な借入額の範囲は 100万円\uFF5E9999万円 です", "txtDebt"},
        {"計算可能なボーナス分借入額の範囲は 借入額の50%以下 です", "txtDebtBns"},
        {"計算可能な金利の範囲は 1\uFF5E10\uFF05 です", "txtKinri"},
        {"計算可能な返済期間の範囲は 10\uFF5E50年 です", "txtPayTrm"},
        {"計算可能なローン契約の範囲は 1952\uFF5E2002 です", "txtLoanYYYY"},
        {"ローン契約締結の月が正しく入力されていません", "txtLoanMM"},
        {"繰り上げ予定の月が正しく入力されていません", "txtKuriMM"},
        {"半年以上返済していないローンに対しては計算できません", "txtKuriYYYY"},
        {"計算可能な繰り上げ額の範囲は 50\uFF5E300万円 です", "txtDebtKuri"},
        {"繰り上げ予定の年月がローンの返済期間を過ぎています", "txtKuriYYYY"},
    };
    // Built from kChecks itself, so the comparison covers the number of checks and their order as
    // well as the texts. The lower contract year is derived from the year passed in: 2002 gives
    // 1952, and 2030 below gives 1980.
    std::vector<std::pair<std::string, std::string>> table;
    for (const CheckEntry& entry : kChecks) {
        table.emplace_back(CheckMessage(entry.check, 2002), ControlName(BoxOf(entry.field)));
    }
    EXPECT_EQ(table, expected);
    EXPECT_EQ(CheckMessage(Check::kContractYear, 2030),
              "計算可能なローン契約の範囲は 1980\uFF5E2030 です");
}

// ---------------------------------------------------------------------------
// Result table

struct ResultCase {
    const char* name;
    // An empty list leaves the start-up texts as they are, which the start_up_day row relies on.
    Inputs inputs;  // typed over the start-up texts
    std::int16_t pattern;
    // The third column is the first minus the second, and lblProfit is the difference of the
    // totals less the amount prepaid. On the start-up day 6,930,687 - 5,600,735 = 1,329,952, and
    // less 1,000,000 that leaves 329,952. In the last month the shortened term is negative, so its
    // total is too: -13 × 27,969 - 2 × 168,878 = -701,353.
    Cells expected;  // the whole table, or the cells known for the row
};

class ResultTable : public StartedWindowTestWithParam<ResultCase> {};

TEST_P(ResultTable, ShowsEveryCell) {
    const ResultCase& row = GetParam();
    Calculate(row.inputs, row.pattern);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages_.empty()) << messages_.front().text;
    const Cells shown = ResultCells(form_);
    // Walks the expected cells, not the shown ones, so a row may name just part of the table. The
    // call after the loop still checks the form of the cells it leaves out.
    for (const auto& [cell, caption] : row.expected) EXPECT_EQ(shown.at(cell), caption) << cell;
    ExpectWellFormed(shown);
}

// The table as the cells show it, in their patterns; the numbers of more
// scenarios are checked on the computed table itself (results_test.cpp).
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ResultTable,
    ::testing::Values(
        ResultCase{"worked_example_lower_instalments", kWorkedExample, 0, kWorkedExampleLower},
        ResultCase{"worked_example_shorten_term", kWorkedExample, 1, kWorkedExampleShorter},
        // Every list index but 0 shortens the term, "no selection" too.
        ResultCase{"worked_example_no_pattern_selected", kWorkedExample, -1, kWorkedExampleShorter},
        // Calculated at once after start-up: prepayment in 2002/8, Nm = 121,
        // Nb = 21.
        ResultCase{"start_up_day",
                   {},
                   0,
                   Table({"27,969", "22,526", "5,443"}, {"168,878", "136,909", "31,969"},
                         {"10", "10", "0"}, {"1", "1", "0"},
                         {"6,930,687", "5,600,735", "1,329,952"}, "329,952")},
        // Seventh month after the contract (1993/3): Nm = 234, Nb = 39.
        ResultCase{"seventh_month_lower_instalments",
                   WorkedWith({{"txtKuriYYYY", "1993"}, {"txtKuriMM", "3"}}), 0,
                   Cells{{"lblPayMon(0)", "27,969"},
                         {"lblPayBns(0)", "168,878"},
                         {"lblPayTrmYer(0)", "19"},
                         {"lblPayTrmMon(0)", "6"},
                         {"lblPayAll(0)", "13,130,988"},
                         {"lblPayTrmYer(1)", "19"},
                         {"lblPayTrmMon(1)", "6"},
                         {"lblPayTrmYer(2)", "0"},
                         {"lblPayTrmMon(2)", "0"}}},
        // G = -13: -1 year -1 month, and -13 \ 6 = -2 bonus instalments.
        ResultCase{"last_month_shorten_term",
                   WorkedWith({{"txtKuriYYYY", "2012"}, {"txtKuriMM", "8"}}), 1,
                   Table({"27,969", "27,969", "0"}, {"168,878", "168,878", "0"}, {"0", "-1", "1"},
                         {"1", "-1", "2"}, {"196,847", "-701,353", "898,200"}, "-101,800")}),
    RowName{});

// German formatting swaps the two marks: a run that followed the locale would show "27.969" for
// "27,969" and write the rate back as "5,7".
TEST_F(StartedWindowTest, WorkedExampleDoesNotFollowTheLocale) {
    testing::ScopedGermanLocale german;
    // Without the locale the test would pass without proving anything, so its absence counts as a
    // failure.
    ASSERT_TRUE(german.available()) << testing::ScopedGermanLocale::kMissing;
    Calculate(kWorkedExample, 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(ResultCells(form_), kWorkedExampleLower);
    EXPECT_EQ(Text("txtKinri"), "5.7");
    // A decimal comma is not a decimal mark here either.
    Calculate({{"txtKinri", "5,7"}}, 1);
    // Reading stops at the comma, so "5,7" gives 5, which is written back.
    EXPECT_EQ(Text("txtKinri"), "5");
}

// ---------------------------------------------------------------------------
// Inputs on the bounds are accepted

struct BoundCase {
    const char* name;
    Inputs changes;  // over the worked example
};

class AcceptedInput : public StartedWindowTestWithParam<BoundCase> {};

TEST_P(AcceptedInput, PassesEveryCheck) {
    // Both ways of using the prepayment are computed, since a value on a bound could pass the
    // checks and still upset only one of the calculations.
    for (const std::int16_t pattern : {0, 1}) {
        SCOPED_TRACE(pattern);
        // messages_ collects over the whole test; without this a report from pattern 0 would fail
        // pattern 1 as well.
        messages_.clear();
        Calculate(WorkedWith(GetParam().changes), pattern);
        EXPECT_TRUE(messages_.empty()) << messages_.front().text;
        const Cells shown = ResultCells(form_);
        // Passing the checks is not enough: the run must also arrive at a monthly instalment.
        EXPECT_NE(shown.at("lblPayMon(0)"), "0");
        ExpectWellFormed(shown);
    }
}

// Some rows move a second box so that only the bound under test is on the edge. A loan of 100
// needs its bonus part cut to 50, since the usual 400 is over half. Ten years from 1992/8 end in
// 2002/8, so the prepayment moves back from 2002/9; a contract of 1952 over 50 years ends in the
// same month. For a contract of 2002/1, month 8 is the seventh after it, the earliest one
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AcceptedInput,
    ::testing::Values(
        BoundCase{"debt_100", {{"txtDebt", "100"}, {"txtDebtBns", "50"}}},
        BoundCase{"debt_9999", {{"txtDebt", "9999"}}},
        BoundCase{"bonus_half_of_debt", {{"txtDebt", "101"}, {"txtDebtBns", "50.5"}}},
        BoundCase{"bonus_zero", {{"txtDebtBns", "0"}}}, BoundCase{"rate_1", {{"txtKinri", "1"}}},
        BoundCase{"rate_10", {{"txtKinri", "10"}}},
        BoundCase{"term_10", {{"txtPayTrm", "10"}, {"txtKuriYYYY", "2002"}, {"txtKuriMM", "8"}}},
        BoundCase{"term_50", {{"txtPayTrm", "50"}}},
        // Ties to even: 9.5 reads 10 and 50.5 reads 50.
        BoundCase{"term_9_5_reads_10", {{"txtPayTrm", "9.5"}, {"txtKuriYYYY", "2000"}}},
        BoundCase{"term_50_5_reads_50", {{"txtPayTrm", "50.5"}}},
        BoundCase{"contract_fifty_years_back",
                  {{"txtLoanYYYY", "1952"}, {"txtPayTrm", "50"}, {"txtKuriMM", "8"}}},
        BoundCase{"contract_this_year",
                  {{"txtLoanYYYY", "2002"}, {"txtLoanMM", "1"}, {"txtKuriMM", "8"}}},
        BoundCase{"contract_december", {{"txtLoanMM", "12"}}},
        BoundCase{"prepayment_january", {{"txtKuriMM", "1"}}},
        BoundCase{"prepayment_december", {{"txtKuriMM", "12"}}},
        BoundCase{"seventh_month_after_contract", {{"txtKuriYYYY", "1993"}, {"txtKuriMM", "3"}}},
        BoundCase{"last_month_of_20_years", {{"txtKuriYYYY", "2012"}, {"txtKuriMM", "8"}}},
        BoundCase{"last_month_of_50_years",
                  {{"txtPayTrm", "50"}, {"txtKuriYYYY", "2042"}, {"txtKuriMM", "8"}}},
        BoundCase{"amount_50", {{"txtDebtKuri", "50"}}},
        BoundCase{"amount_300", {{"txtDebtKuri", "300"}}},
        BoundCase{
            "typed_full_width",
            {{"txtDebt", "８００万"}, {"txtKinri", "５．７"}, {"txtKuriYYYY", "\u3000２００２"}}}),
    RowName{});

// ---------------------------------------------------------------------------
// Failed checks

using testing::CheckCase;

class FailedCheck : public StartedWindowTestWithParam<CheckCase> {};

TEST_P(FailedCheck, IsReportedAndKeepsTheResults) {
    const CheckCase& row = GetParam();
    // A good run first, so that there is a computed table for the failed run to leave alone.
    Calculate(kWorkedExample, 1);
    ASSERT_TRUE(messages_.empty());
    const Cells before = ResultCells(form_);

    Calculate(WorkedWith(row.changes), 1);

    // Exactly one, even for rows that break several checks: the run stops at the first failure.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, row.message());
    EXPECT_EQ(messages_[0].icon, 48);
    EXPECT_EQ(messages_[0].title, ProgramTitle);
    EXPECT_EQ(ControlName(form_.Focus()), row.field());
    // fieldText is what the run writes back, not what was typed: "51.5" comes back as "52" and an
    // empty box as "0".
    EXPECT_EQ(Text(row.field()), row.fieldText);
    // The selection must span the text as written back. size() counts bytes, which equals the
    // characters here because the expected texts are plain ASCII.
    const std::pair<int, int> whole{0, static_cast<int>(row.fieldText.size())};
    EXPECT_EQ(form_.Selection(testing::Box(row.field())), whole);
    EXPECT_EQ(ResultCells(form_), before);
}

// Several rows break a later check too and so pin the order. A contract year of 2003 also puts the
// prepayment of 2002/9 before the contract, but the year is reported. The sixth month is 1993 × 12
// + 2 - (1992 × 12 + 8) = 6, one short of the 7 needed. Year 9999 gives 9999 × 12 + 9 = 119,997
// months; cut to 16 bits that would be -11,075, which looks like a month before the contract. A
// year outside 16 bits is reported as past the term on either side, -40000 included.
INSTANTIATE_TEST_SUITE_P(
    Checks, FailedCheck,
    ::testing::Values(
        CheckCase{"debt_below_100", {{"txtDebt", "99.99"}}, Check::kDebt, "99.99"},
        CheckCase{"debt_above_9999", {{"txtDebt", "10000"}}, Check::kDebt, "10000"},
        CheckCase{"debt_empty", {{"txtDebt", ""}}, Check::kDebt, "0"},
        CheckCase{"bonus_negative", {{"txtDebtBns", "-1"}}, Check::kBonusDebt, "-1"},
        CheckCase{"bonus_over_half", {{"txtDebtBns", "401"}}, Check::kBonusDebt, "401"},
        CheckCase{"rate_below_1", {{"txtKinri", "0.99"}}, Check::kRate, "0.99"},
        CheckCase{"rate_above_10", {{"txtKinri", "10.01"}}, Check::kRate, "10.01"},
        CheckCase{"term_9", {{"txtPayTrm", "9"}}, Check::kTerm, "9"},
        CheckCase{"term_51_5_reads_52", {{"txtPayTrm", "51.5"}}, Check::kTerm, "52"},
        // Set by a program past the typing limit: outside 16 bits, written
        // back whole and rounded.
        CheckCase{"term_outside_16_bits", {{"txtPayTrm", "40000.5"}}, Check::kTerm, "40000"},
        CheckCase{
            "contract_51_years_back", {{"txtLoanYYYY", "1951"}}, Check::kContractYear, "1951"},
        CheckCase{"contract_next_year", {{"txtLoanYYYY", "2003"}}, Check::kContractYear, "2003"},
        CheckCase{"contract_year_outside_16_bits",
                  {{"txtLoanYYYY", "40000"}},
                  Check::kContractYear,
                  "40000"},
        CheckCase{"contract_month_0", {{"txtLoanMM", "0"}}, Check::kContractMonth, "0"},
        CheckCase{"contract_month_13", {{"txtLoanMM", "13"}}, Check::kContractMonth, "13"},
        CheckCase{"prepayment_month_0", {{"txtKuriMM", "0"}}, Check::kPrepaymentMonth, "0"},
        CheckCase{"prepayment_month_13", {{"txtKuriMM", "13"}}, Check::kPrepaymentMonth, "13"},
        CheckCase{"prepayment_month_outside_16_bits",
                  {{"txtKuriMM", "70000"}},
                  Check::kPrepaymentMonth,
                  "70000"},
        // d - c = 6 is too early; the focus goes to the year, not the month.
        CheckCase{"sixth_month_after_contract",
                  {{"txtKuriYYYY", "1993"}, {"txtKuriMM", "2"}},
                  Check::kHalfYearPaid,
                  "1993"},
        CheckCase{
            "prepayment_before_contract", {{"txtKuriYYYY", "1990"}}, Check::kHalfYearPaid, "1990"},
        CheckCase{"amount_below_50", {{"txtDebtKuri", "49.9"}}, Check::kPrepaymentAmount, "49.9"},
        CheckCase{
            "amount_above_300", {{"txtDebtKuri", "300.1"}}, Check::kPrepaymentAmount, "300.1"},
        // After the last instalment month: nothing is left to prepay.
        CheckCase{"month_after_last_instalment",
                  {{"txtKuriYYYY", "2012"}, {"txtKuriMM", "9"}},
                  Check::kWithinTerm,
                  "2012"},
        CheckCase{"month_after_50_years",
                  {{"txtPayTrm", "50"}, {"txtKuriYYYY", "2042"}, {"txtKuriMM", "9"}},
                  Check::kWithinTerm,
                  "2042"},
        // Year × 12 overflows 16 bits; it must not wrap into check 8.
        CheckCase{"prepayment_year_9999", {{"txtKuriYYYY", "9999"}}, Check::kWithinTerm, "9999"},
        CheckCase{"prepayment_year_outside_16_bits",
                  {{"txtKuriYYYY", "40000"}},
                  Check::kWithinTerm,
                  "40000"},
        CheckCase{"prepayment_year_below_16_bits",
                  {{"txtKuriYYYY", "-40000"}},
                  Check::kWithinTerm,
                  "-40000"},
        // The first failing check is the one reported.
        CheckCase{"debt_before_contract_month",
                  {{"txtDebt", "50"}, {"txtLoanMM", "13"}},
                  Check::kDebt,
                  "50"},
        CheckCase{"bonus_before_rate",
                  {{"txtDebtBns", "-1"}, {"txtKinri", "0"}},
                  Check::kBonusDebt,
                  "-1"},
        CheckCase{"contract_month_before_prepayment_month",
                  {{"txtLoanMM", "0"}, {"txtKuriMM", "0"}},
                  Check::kContractMonth,
                  "0"},
        CheckCase{"too_early_before_amount",
                  {{"txtKuriYYYY", "1993"}, {"txtKuriMM", "2"}, {"txtDebtKuri", "10"}},
                  Check::kHalfYearPaid,
                  "1993"},
        CheckCase{"amount_before_past_term",
                  {{"txtKuriYYYY", "2012"}, {"txtKuriMM", "9"}, {"txtDebtKuri", "10"}},
                  Check::kPrepaymentAmount,
                  "10"},
        CheckCase{"prepayment_month_before_past_term",
                  {{"txtKuriYYYY", "9999"}, {"txtKuriMM", "13"}},
                  Check::kPrepaymentMonth,
                  "13"}),
    RowName{});

TEST_F(StartedWindowTest, ContractRangeIsAssembledFromTheCurrentYear) {
    // Replaces the fixture's day in 2002 until the end of the test, so both runs below see 2030 as
    // the current year.
    const ScopedClock laterDay(Date{2030, 1, 15});

    // The prepayment year moves as well: a 20-year loan of 1980/8 ends in 2000/8, and the
    // example's 2002 would fail the term check instead.
    Calculate(WorkedWith({{"txtKuriYYYY", "1990"}, {"txtLoanYYYY", "1980"}}));
    EXPECT_TRUE(messages_.empty()) << "1980 is 50 years before 2030";

    // 1990/9 also lies inside the term of a loan of 1979/8, so the contract year is the only input
    // out of range.
    Calculate(WorkedWith({{"txtKuriYYYY", "1990"}, {"txtLoanYYYY", "1979"}}));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "計算可能なローン契約の範囲は 1980\uFF5E2030 です");
}

// ---------------------------------------------------------------------------
// The order of a run's writes, as a window other than the headless one sees
// them: a toolkit's text box may put its cursor anywhere when its text is set,
// so the report must select explicitly, after the focus has moved.

class RecordingWindow final : public FormAccess {
  public:
    // Keeps references only, so the wrapped window and the log must both outlive this object.
    // Calls are passed on to the real window, so what the run reads back is what it has written.
    RecordingWindow(FormAccess& inner, std::vector<std::string>& log) : inner_(inner), log_(log) {}

    // Reads are passed on without an entry; the tests fix the order of writes and leave a run free
    // to read when it likes.
    std::string Text(ControlId box) const override { return inner_.Text(box); }
    void SetText(ControlId box, std::string_view text) override {
        // The entry is made before the call is passed on, so anything logged while the inner
        // window handles it comes afterwards. The entry's form, kind, control and value parted by
        // spaces, is what the expected lists below spell out.
        log_.push_back("text " + Name(box) + " " + std::string(text));
        inner_.SetText(box, text);
    }
    void SetFocus(ControlId box) override {
        log_.push_back("focus " + Name(box));
        inner_.SetFocus(box);
    }
    void SetSelStart(ControlId box, std::int16_t start) override {
        log_.push_back("selstart " + Name(box) + " " + std::to_string(start));
        inner_.SetSelStart(box, start);
    }
    void SetSelLength(ControlId box, std::int16_t length) override {
        log_.push_back("sellength " + Name(box) + " " + std::to_string(length));
        inner_.SetSelLength(box, length);
    }
    void SetCaption(ControlId label, std::string_view caption) override {
        log_.push_back("caption " + Name(label) + " " + std::string(caption));
        inner_.SetCaption(label, caption);
    }
    std::int16_t ListIndex(ControlId list) const override { return inner_.ListIndex(list); }
    void SetListIndex(ControlId list, std::int16_t index) override {
        // A run has no reason to move the list. An entry here would break the exact comparison of
        // the failed run's log.
        log_.push_back("listindex " + Name(list));
        inner_.SetListIndex(list, index);
    }

  private:
    // Gives the entries a std::string, which can be joined to the literals with +.
    static std::string Name(ControlId id) { return ControlName(id); }
    FormAccess& inner_;
    std::vector<std::string>& log_;
};

class RunProtocol : public StartedWindowTest {
  protected:
    std::vector<std::string> RecordRun(const Inputs& inputs, std::int16_t pattern) {
        // Typing and selecting go straight to form_, before the recorder exists, so the log starts
        // with the run's own writes.
        Type(inputs);
        SelectPattern(pattern);
        // Declared before the presenter and the window because both refer to it and must be
        // destroyed first.
        std::vector<std::string> log;
        // Messages go into the same log as the writes; kept apart, they could not show whether the
        // report came before or after the change of focus.
        const ScopedMessagePresenter recordInOrder(
            [&](const Message& m) { log.push_back("message " + m.text); });
        RecordingWindow window(form_, log);
        RunSimulation(window);
        return log;
    }
};

TEST_F(RunProtocol, AFailedRunWritesBackThenReportsThenSelects) {
    const std::vector<std::string> log =
        RecordRun(WorkedWith({{"txtDebtKuri", "300.5"}, {"txtKinri", "5.70"}}), 0);
    // The nine boxes are written back in this order before anything is reported, including those
    // after a box that changed, such as 5.70 to 5.7. Only then come the message, the focus and the
    // selection, whose length 5 is that of "300.5". As the whole log is compared, a single caption
    // written by the failed run would fail the test.
    const std::vector<std::string> expected{
        "text txtDebt 800",       "text txtDebtBns 400",
        "text txtKinri 5.7",      "text txtPayTrm 20",
        "text txtLoanYYYY 1992",  "text txtLoanMM 8",
        "text txtKuriYYYY 2002",  "text txtKuriMM 9",
        "text txtDebtKuri 300.5", "message " + CheckMessage(Check::kPrepaymentAmount, 2002),
        "focus txtDebtKuri",      "selstart txtDebtKuri 0",
        "sellength txtDebtKuri 5"};
    EXPECT_EQ(log, expected);
}

TEST_F(RunProtocol, ASuccessfulRunWritesTheCaptionsInTableOrder) {
    for (const std::int16_t pattern : {0, 1}) {
        SCOPED_TRACE(pattern);
        const std::vector<std::string> log = RecordRun(kWorkedExample, pattern);
        std::vector<std::string> captions;
        for (const std::string& entry : log) {
            ASSERT_FALSE(entry.starts_with("message")) << entry;
            // 8 is the length of "caption ", which leaves entries such as "lblPayMon(0) 27,969".
            if (entry.starts_with("caption ")) captions.push_back(entry.substr(8));
        }
        const Cells& table = pattern == 0 ? kWorkedExampleLower : kWorkedExampleShorter;
        // Column by column, top to bottom, then the saving.
        std::vector<std::string> expected;
        // The order is spelled out because looping over the table would give the container's
        // order, not the order of writing.
        for (const char* cell :
             {"lblPayMon(0)", "lblPayBns(0)", "lblPayTrmYer(0)", "lblPayTrmMon(0)", "lblPayAll(0)",
              "lblPayMon(1)", "lblPayBns(1)", "lblPayTrmYer(1)", "lblPayTrmMon(1)", "lblPayAll(1)",
              "lblPayMon(2)", "lblPayBns(2)", "lblPayTrmYer(2)", "lblPayTrmMon(2)", "lblPayAll(2)",
              "lblProfit"}) {
            // The inner parentheses make a std::string first; cell + " " would try to add two
            // pointers and not compile.
            expected.push_back(cell + (" " + table.at(cell)));
        }
        // Compares complete lists, so a cell written twice, left out or out of turn is caught.
        EXPECT_EQ(captions, expected);
    }
}

// ---------------------------------------------------------------------------
// Write-back

struct WriteBackCase {
    const char* name;
    // The views refer to string literals in the rows below, which last as long as the program. A
    // row built from a temporary string would dangle.
    std::string_view box;
    std::string_view typed;
    std::string_view written;
};

class WriteBack : public StartedWindowTestWithParam<WriteBackCase> {};

// Whether or not the run then passes its checks.
TEST_P(WriteBack, ShowsTheValueRead) {
    // Only this box is typed over the start-up texts. No message is expected or ruled out, since
    // some values, such as month "-0.4", fail a check and must be written back all the same.
    Calculate({{GetParam().box, GetParam().typed}});
    EXPECT_EQ(Text(GetParam().box), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WriteBack,
    ::testing::Values(WriteBackCase{"trailing_zero", "txtKinri", "5.70", "5.7"},
                      WriteBackCase{"leading_zero", "txtLoanMM", "05", "5"},
                      WriteBackCase{"term_tie_down", "txtPayTrm", "20.5", "20"},
                      WriteBackCase{"term_tie_up", "txtPayTrm", "21.5", "22"},
                      WriteBackCase{"trailing_unit", "txtDebt", "800万", "800"},
                      // Wider than the four characters typed into the box: never cut.
                      WriteBackCase{"point_first", "txtDebt", ".125", "0.125"},
                      WriteBackCase{"full_width_rate", "txtKinri", "５．７", "5.7"},
                      WriteBackCase{"full_width_year", "txtKuriYYYY", "\u3000２００２", "2002"},
                      WriteBackCase{"empty", "txtDebtKuri", "", "0"},
                      WriteBackCase{"letters", "txtDebtBns", "abc", "0"},
                      WriteBackCase{"exponent", "txtDebtKuri", "1e3", "1"},
                      WriteBackCase{"rounded_to_minus_zero", "txtLoanMM", "-0.4", "0"},
                      WriteBackCase{"fraction_kept", "txtDebtKuri", "99.25", "99.25"},
                      WriteBackCase{"year_outside_16_bits", "txtKuriYYYY", "40000", "40000"}),
    RowName{});

TEST_F(StartedWindowTest, EveryBoxIsWrittenBackOnAFailedRun) {
    // The loan amount of 50 fails the very first check, so the other eight boxes show that
    // write-back does not depend on how far the checks get.
    Calculate({{"txtDebt", "50"},
               {"txtDebtBns", "０４００"},
               {"txtKinri", "5.70"},
               {"txtPayTrm", "20.5"},
               {"txtLoanYYYY", " 1992年"},
               {"txtLoanMM", "08"},
               {"txtKuriYYYY", "＋2002"},
               {"txtKuriMM", "9.0"},
               {"txtDebtKuri", "100万円"}});
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, CheckMessage(Check::kDebt, 2002));
    for (const auto& [box, text] : testing::Inputs{{"txtDebt", "50"},
                                                   {"txtDebtBns", "400"},
                                                   {"txtKinri", "5.7"},
                                                   {"txtPayTrm", "20"},
                                                   {"txtLoanYYYY", "1992"},
                                                   {"txtLoanMM", "8"},
                                                   {"txtKuriYYYY", "2002"},
                                                   {"txtKuriMM", "9"},
                                                   {"txtDebtKuri", "100"}}) {
        EXPECT_EQ(Text(box), text) << box;
    }
}

// ---------------------------------------------------------------------------
// Clear, then calculate

TEST_F(StartedWindowTest, ClearThenCalculateReportsTheLoanAmount) {
    Calculate(kWorkedExample, 1);
    ASSERT_TRUE(messages_.empty());
    // RunSimulation is called directly so that no input is typed between clearing and calculating.
    ClearForm(form_);
    RunSimulation(form_);

    // Only the box names are used from the example; its texts are the values that must be gone.
    for (const auto& [box, text] : kWorkedExample) EXPECT_EQ(Text(box), "0") << box;
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, CheckMessage(Check::kDebt, 2002));
    EXPECT_EQ(messages_[0].icon, 48);
    EXPECT_EQ(messages_[0].title, ProgramTitle);
    // With zeros everywhere many checks would fail; the loan amount comes first and so gets the
    // focus, with its single "0" selected.
    EXPECT_EQ(form_.Focus(), Ctl("txtDebt"));
    EXPECT_EQ(form_.Selection(Ctl("txtDebt")), (std::pair<int, int>{0, 1}));
}

// ---------------------------------------------------------------------------
// Every prepayment month from the seventh after the contract to a year past
// the last instalment: inside the term a well-formed table, past it the
// report and the earlier table, never a division by zero on show.

struct LoanCase {
    const char* name;
    Inputs inputs;  // contract 1992/8 for all
    // Must repeat the txtPayTrm of the inputs: the sweep works out the last month from this number
    // and does not read the box.
    int termYears;
};

class PrepaymentMonthSweep : public StartedWindowTestWithParam<LoanCase> {};

TEST_P(PrepaymentMonthSweep, EveryMonthIsComputedOrReported) {
    const LoanCase& loan = GetParam();
    // Months are numbered as year × 12 + month, so 1992/8 is 23,912. With 20 years the last
    // instalment month is 24,152, which is 2012/8.
    const int contract = 1992 * 12 + 8;
    const int last = contract + loan.termYears * 12;
    for (const std::int16_t pattern : {0, 1}) {
        // Starts at the first month that passes the half-year check, and goes on past the last
        // instalment to cover the refusal too.
        for (int d = contract + 7; d <= last + 13; ++d) {
            // Taking 1 off before dividing keeps December in its own year. 1992/12 is 23,916:
            // 23,915 / 12 gives 1992 and the remainder 11 gives month 12, where 23,916 / 12 would
            // give 1993 and month 0.
            const std::string year = NumberText((d - 1) / 12);
            const std::string month = NumberText((d - 1) % 12 + 1);
            SCOPED_TRACE(year + "/" + month + " pattern " + std::to_string(pattern));
            messages_.clear();
            // Taken before the run, so that a refused month can be compared with the table of the
            // last month that was computed.
            const Cells before = ResultCells(form_);
            Inputs inputs = loan.inputs;
            // The loan's inputs already name these two boxes. The month of the sweep is added at
            // the end so that it is typed last and replaces theirs.
            inputs.insert(inputs.end(), {{"txtKuriYYYY", year}, {"txtKuriMM", month}});
            Calculate(inputs, pattern);
            if (d <= last) {
                // An assertion, because after a report the cells would still hold an earlier
                // month's table and the checks below would judge that one.
                ASSERT_TRUE(messages_.empty()) << messages_.front().text;
                const Cells shown = ResultCells(form_);
                // When the term is shortened, the cells may go below zero near the end of the
                // loan; a leading '-' is accepted as well formed.
                ExpectWellFormed(shown);
                // The instalment due in the prepayment month is still to pay.
                const int remaining = std::stoi(shown.at("lblPayTrmYer(0)")) * 12 +
                                      std::stoi(shown.at("lblPayTrmMon(0)"));
                // The first month swept leaves 240 - 7 + 1 = 234 instalments for a 20-year loan,
                // shown as 19 years 6 months. The last month of the term leaves 1, not 0.
                EXPECT_EQ(remaining, last - d + 1);
                EXPECT_NE(shown.at("lblPayMon(0)"), "0");
                // A bonus instalment is still due even in the last month, so this amount does not
                // drop to zero inside the term.
                EXPECT_NE(shown.at("lblPayBns(0)"), "0");
            } else {
                ASSERT_EQ(messages_.size(), 1u);
                EXPECT_EQ(messages_[0].text, CheckMessage(Check::kWithinTerm, 2002));
                // The refused run must leave the table as it was, for each of the 13 months past
                // the term.
                EXPECT_EQ(ResultCells(form_), before);
            }
        }
    }
}

// The two added loans sit at opposite ends of the accepted ranges: 10 years at 10 percent, and 50
// years at 1 percent. In the last one the prepayment of 300 is three times the loan of 100, which
// pushes the results far below zero without making the run fail.
INSTANTIATE_TEST_SUITE_P(
    Loans, PrepaymentMonthSweep,
    ::testing::Values(
        LoanCase{"worked_example", kWorkedExample, 20},
        LoanCase{"short_dear_loan",
                 WorkedWith({{"txtPayTrm", "10"}, {"txtKinri", "10"}, {"txtDebtKuri", "300"}}), 10},
        LoanCase{"long_cheap_small_loan",
                 WorkedWith({{"txtDebt", "100"},
                             {"txtDebtBns", "50"},
                             {"txtKinri", "1"},
                             {"txtPayTrm", "50"},
                             {"txtDebtKuri", "300"}}),
                 50}),
    RowName{});

}  // namespace
}  // namespace harumoa
