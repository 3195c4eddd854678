// harumoa-batch: one JSON line in, one JSON line out, runs on a window in its
// start-up state, and errors that name the problem.

#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "batch/batchrunner.h"
#include "testsupport.h"

namespace harumoa {
namespace {

using Json = nlohmann::json;
using testing::Cells;
using testing::kWorkedExampleLower;
using testing::kWorkedExampleShorter;
using testing::Table;

Json Answer(std::string_view line) {
    const std::string out = RunBatchLine(line);
    EXPECT_EQ(out.find('\n'), std::string::npos) << "one output line per input line";
    return Json::parse(out);
}

Cells CaptionsOf(const Json& outcome) { return outcome.at("captions").get<Cells>(); }

// The worked example, prepayment 2002/9, on the day of the example.
constexpr std::string_view kWorked = R"("today":"2002-08-30","txtKuriYYYY":"2002","txtKuriMM":"9")";
std::string Object(std::string_view members) { return "{" + std::string(members) + "}"; }

const Cells kAllZero =
    Table({"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, "0");

const Json kWorkedTexts = {
    {"txtDebt", "800"},      {"txtDebtBns", "400"},   {"txtKinri", "5.7"},
    {"txtPayTrm", "20"},     {"txtLoanYYYY", "1992"}, {"txtLoanMM", "8"},
    {"txtKuriYYYY", "2002"}, {"txtKuriMM", "9"},      {"txtDebtKuri", "100"}};

TEST(BatchLine, OneObjectIsOneRun) {
    const Json lower = Answer(Object(kWorked));
    EXPECT_EQ(lower.at("texts"), kWorkedTexts);
    EXPECT_TRUE(lower.at("message").is_null());
    EXPECT_EQ(CaptionsOf(lower), kWorkedExampleLower);

    const Json shorter = Answer(Object(std::string(kWorked) + R"(,"cboSimType":1)"));
    EXPECT_EQ(shorter.at("texts"), kWorkedTexts);
    EXPECT_TRUE(shorter.at("message").is_null());
    EXPECT_EQ(CaptionsOf(shorter), kWorkedExampleShorter);
}

TEST(BatchLine, StartsFromTheStartUpState) {
    // The prepayment year and month are today's, the other boxes the initial
    // texts: the run of the start-up day.
    const Json outcome = Answer(R"({"today":"2002-08-30"})");
    EXPECT_EQ(outcome.at("texts").at("txtKuriYYYY"), "2002");
    EXPECT_EQ(outcome.at("texts").at("txtKuriMM"), "8");
    EXPECT_EQ(outcome.at("texts").at("txtDebt"), "800");
    EXPECT_EQ(CaptionsOf(outcome).at("lblPayMon(1)"), "22,526");
    EXPECT_EQ(CaptionsOf(outcome).at("lblProfit"), "329,952");

    const Json leapDay = Answer(R"({"today":"2004-02-29"})");
    ASSERT_FALSE(leapDay.contains("error")) << leapDay.dump();
    EXPECT_EQ(leapDay.at("texts").at("txtKuriYYYY"), "2004");
    EXPECT_EQ(leapDay.at("texts").at("txtKuriMM"), "2");
}

TEST(BatchLine, EachObjectLineGetsAFreshWindow) {
    const Json first = Answer(Object(std::string(kWorked) + R"(,"txtDebt":"1000","cboSimType":1)"));
    ASSERT_TRUE(first.at("message").is_null());
    const Json second = Answer(Object(kWorked));
    EXPECT_EQ(second.at("texts"), kWorkedTexts);
    EXPECT_EQ(CaptionsOf(second), kWorkedExampleLower);
}

TEST(BatchLine, WithoutTodayTheSystemDateIsUsed) {
    const auto thisYear = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::to_string(local.tm_year + 1900);
    };
    const std::string before = thisYear();
    const Json outcome = Answer("{}");
    const std::string after = thisYear();
    const std::string shown = outcome.at("texts").at("txtKuriYYYY");
    EXPECT_TRUE(shown == before || shown == after) << shown;
}

TEST(BatchLine, AFailedRunReportsMessageFocusAndSelection) {
    const Json outcome = Answer(R"({"today":"2002-08-30","txtDebt":"50"})");
    EXPECT_EQ(outcome.at("message"),
              (Json{{"text", "計算可能な借入額の範囲は 100万円\uFF5E9999万円 です"},
                    {"icon", 48},
                    {"title", ProgramTitle}}));
    EXPECT_EQ(outcome.at("focus"), "txtDebt");
    EXPECT_EQ(outcome.at("selection"), Json::array({0, 2}));
    EXPECT_EQ(outcome.at("texts").at("txtDebt"), "50");
    EXPECT_EQ(CaptionsOf(outcome), kAllZero);
}

TEST(BatchLine, AnArrayRunsOnOneWindow) {
    // The second run types only the loan amount: the pattern and prepayment
    // month of the first are still in place, and its text is written back.
    const Json runs = Answer("[" + Object(std::string(kWorked) + R"(,"cboSimType":1)") +
                             R"(,{"txtDebt":"800万"}])");
    ASSERT_TRUE(runs.is_array());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].at("texts"), kWorkedTexts);
    EXPECT_TRUE(runs[1].at("message").is_null());
    EXPECT_EQ(CaptionsOf(runs[1]), kWorkedExampleShorter);
}

TEST(BatchLine, AFailedLaterRunKeepsTheEarlierResults) {
    const Json runs = Answer("[" + Object(kWorked) + R"(,{"txtDebtKuri":"301"}])");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].at("message").is_null());
    EXPECT_EQ(CaptionsOf(runs[0]), kWorkedExampleLower);

    EXPECT_EQ(runs[1].at("message").at("text"),
              "計算可能な繰り上げ額の範囲は 50\uFF5E300万円 です");
    EXPECT_EQ(runs[1].at("focus"), "txtDebtKuri");
    EXPECT_EQ(runs[1].at("selection"), Json::array({0, 3}));
    EXPECT_EQ(runs[1].at("texts").at("txtDebtKuri"), "301");
    EXPECT_EQ(CaptionsOf(runs[1]), kWorkedExampleLower);
}

TEST(BatchLine, ALaterRunSeesItsOwnDay) {
    const Json runs =
        Answer("[" + Object(kWorked) + R"(,{"today":"2010-01-01","txtLoanYYYY":"1959"}])");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].at("message").is_null());
    EXPECT_EQ(runs[1].at("message").at("text"), "計算可能なローン契約の範囲は 1960\uFF5E2010 です");
    EXPECT_EQ(runs[1].at("focus"), "txtLoanYYYY");
}

struct BadLine {
    const char* name;
    const char* line;
    const char* named;  // what the error must mention
};

class BatchError : public ::testing::TestWithParam<BadLine> {};

TEST_P(BatchError, NamesTheProblem) {
    const Json outcome = Answer(GetParam().line);
    ASSERT_TRUE(outcome.is_object()) << outcome.dump();
    ASSERT_EQ(outcome.size(), 1u) << outcome.dump();
    ASSERT_TRUE(outcome.contains("error")) << outcome.dump();
    ASSERT_TRUE(outcome.at("error").is_string());
    EXPECT_NE(outcome.at("error").get<std::string>().find(GetParam().named), std::string::npos)
        << outcome.at("error");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchError,
    ::testing::Values(
        BadLine{"unclosed_object", "{", "JSON"}, BadLine{"plain_words", "hello", "JSON"},
        BadLine{"empty_line", "", "JSON"},
        BadLine{"trailing_garbage", R"({"txtDebt":"800"} x)", "JSON"},
        BadLine{"invalid_utf8", "{\"txtDebt\":\"\xFF\"}", "JSON"},
        BadLine{"box_as_number", R"({"txtDebt":800})", "txtDebt"},
        BadLine{"box_as_null", R"({"txtKinri":null})", "txtKinri"},
        BadLine{"pattern_2", R"({"cboSimType":2})", "cboSimType"},
        BadLine{"pattern_minus_1", R"({"cboSimType":-1})", "cboSimType"},
        BadLine{"pattern_as_string", R"({"cboSimType":"1"})", "cboSimType"},
        BadLine{"pattern_fraction", R"({"cboSimType":0.5})", "cboSimType"},
        BadLine{"pattern_as_bool", R"({"cboSimType":true})", "cboSimType"},
        BadLine{"today_as_number", R"({"today":20020830})", "today"},
        BadLine{"today_month_13", R"({"today":"2002-13-01"})", "today"},
        BadLine{"today_february_30", R"({"today":"2002-02-30"})", "today"},
        BadLine{"today_leap_day_of_common_year", R"({"today":"2002-02-29"})", "today"},
        BadLine{"today_without_leading_zero", R"({"today":"2002-8-30"})", "today"},
        BadLine{"today_with_slashes", R"({"today":"2002/08/30"})", "today"},
        BadLine{"today_in_words", R"({"today":"yesterday"})", "today"},
        BadLine{"unknown_box", R"({"txtFoo":"1"})", "txtFoo"},
        BadLine{"result_label", R"({"lblProfit":"1"})", "lblProfit"},
        BadLine{"top_level_number", "42", "object"}, BadLine{"array_of_numbers", "[1]", "object"},
        BadLine{"nested_array", "[[{}]]", "object"},
        BadLine{"bad_run_in_array", R"([{"today":"2002-08-30"},{"txtDebt":1}])", "txtDebt"}),
    testing::RowName{});

TEST(Batch, AnswersEveryLineAndGoesOnAfterAnError) {
    std::istringstream in(Object(kWorked) + "\n" + "not json\n" +
                          Object(std::string(kWorked) + R"(,"cboSimType":1)") + "\r\n");
    std::ostringstream out;
    RunBatch(in, out);

    std::istringstream lines(out.str());
    std::vector<Json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 3u) << out.str();
    EXPECT_EQ(CaptionsOf(answers[0]), kWorkedExampleLower);
    EXPECT_TRUE(answers[1].contains("error"));
    // A line ended by CR LF is still read.
    EXPECT_EQ(CaptionsOf(answers[2]), kWorkedExampleShorter);
}

}  // namespace
}  // namespace harumoa
