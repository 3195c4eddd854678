// harumoa-batch: one JSON line in, one JSON line out, runs on a window in its
// start-up state, errors that name the problem, limits that hold against any
// line, and failures to read or write that end the run.

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batchlimits.h"
#include "batch/batchrunner.h"
#include "batch/byteio.h"
#include "memoryio.h"
#include "testsupport.h"

namespace harumoa {
namespace {

using Json = nlohmann::json;
using namespace std::string_literals;
using testing::Cells;
using testing::kWorkedExampleLower;
using testing::kWorkedExampleShorter;
using testing::MemoryReader;
using testing::StringWriter;
using testing::Table;

// Json::parse throws on anything that is not JSON, so malformed output fails the calling test as
// well. The line feed check is only an EXPECT: after it fails the answer is still parsed and
// handed on for the caller's own checks.
Json Answer(std::string_view line) {
    const std::string out = RunBatchLine(line);
    EXPECT_EQ(out.find('\n'), std::string::npos) << "one output line per input line";
    return Json::parse(out);
}

// An error answer has no "captions", so at() throws and the test fails there instead of comparing
// an empty table.
Cells CaptionsOf(const Json& outcome) { return outcome.at("captions").get<Cells>(); }

// The worked example, prepayment 2002/9, on the day of the example.
constexpr std::string_view kWorked = R"("today":"2002-08-30","txtKuriYYYY":"2002","txtKuriMM":"9")";
// Strings here are built by appending: GCC 12 at -O3 takes "{" + std::string
// for an overlapping copy (GCC bug 105329, a false -Wrestrict).
std::string Object(std::string_view members) {
    return std::string("{").append(members).append("}");
}
// A line of runs one after another, "[run,run,…]".
std::string Runs(std::initializer_list<std::string_view> runs) {
    std::string out = "[";
    for (const std::string_view run : runs) {
        if (out.size() > 1) out += ',';
        out += run;
    }
    out += ']';
    return out;
}

// The captions expected when a run on a new window fails its check, before any run has filled in
// results.
const Cells kAllZero =
    Table({"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, "0");

// The box texts after a run of kWorked. That line types only the prepayment year and month; the
// other seven texts are those start-up puts in place, so a change to the start-up texts has to be
// repeated here.
const Json kWorkedTexts = {
    {"txtDebt", "800"},      {"txtDebtBns", "400"},   {"txtKinri", "5.7"},
    {"txtPayTrm", "20"},     {"txtLoanYYYY", "1992"}, {"txtLoanMM", "8"},
    {"txtKuriYYYY", "2002"}, {"txtKuriMM", "9"},      {"txtDebtKuri", "100"}};

// A line without cboSimType must give the kWorkedExampleLower table, and 1 the
// kWorkedExampleShorter one. A null message marks a run that passed its checks, and the pattern
// leaves the texts as they are.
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
    // Both values come from "today" alone. The month is written as a box shows it, without the
    // leading zero: 08 in the date becomes "8".
    EXPECT_EQ(outcome.at("texts").at("txtKuriYYYY"), "2002");
    EXPECT_EQ(outcome.at("texts").at("txtKuriMM"), "8");
    EXPECT_EQ(outcome.at("texts").at("txtDebt"), "800");
    EXPECT_EQ(CaptionsOf(outcome).at("lblPayMon(1)"), "22,526");
    EXPECT_EQ(CaptionsOf(outcome).at("lblProfit"), "329,952");

    // 2004 is divisible by 4, so February 29 exists and the date must be accepted. The same day in
    // 2002 is among the refused dates of BatchError.
    const Json leapDay = Answer(R"({"today":"2004-02-29"})");
    ASSERT_FALSE(leapDay.contains("error")) << leapDay.dump();
    EXPECT_EQ(leapDay.at("texts").at("txtKuriYYYY"), "2004");
    EXPECT_EQ(leapDay.at("texts").at("txtKuriMM"), "2");
}

// The first line changes the loan amount and the pattern, and the second names neither. Had the
// window carried over between calls, the second would show "1000" in txtDebt and the shorter-term
// table.
TEST(BatchLine, EachObjectLineGetsAFreshWindow) {
    const Json first = Answer(Object(std::string(kWorked) + R"(,"txtDebt":"1000","cboSimType":1)"));
    ASSERT_TRUE(first.at("message").is_null());
    const Json second = Answer(Object(kWorked));
    EXPECT_EQ(second.at("texts"), kWorkedTexts);
    EXPECT_EQ(CaptionsOf(second), kWorkedExampleLower);
}

TEST(BatchLine, WithoutTodayTheSystemDateIsUsed) {
    // Asks the C library directly instead of Today(), so the expected year does not come from the
    // code under test.
    const auto thisYear = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::to_string(local.tm_year + 1900);
    };
    // The year is read on both sides of the run because it may turn in between; the run may then
    // have seen either one, and both are accepted.
    const std::string before = thisYear();
    const Json outcome = Answer("{}");
    const std::string after = thisYear();
    const std::string shown = outcome.at("texts").at("txtKuriYYYY");
    EXPECT_TRUE(shown == before || shown == after) << shown;
}

TEST(BatchLine, AFailedRunReportsMessageFocusAndSelection) {
    const Json outcome = Answer(R"({"today":"2002-08-30","txtDebt":"50"})");
    EXPECT_EQ(
        outcome.at("message"),
        (Json{{"text", CheckMessage(Check::kDebt, 2002)}, {"icon", 48}, {"title", ProgramTitle}}));
    EXPECT_EQ(outcome.at("focus"), "txtDebt");
    EXPECT_EQ(outcome.at("selection"), Json::array({0, 2}));
    EXPECT_EQ(outcome.at("texts").at("txtDebt"), "50");
    EXPECT_EQ(CaptionsOf(outcome), kAllZero);
}

TEST(BatchLine, AnArrayRunsOnOneWindow) {
    // The second run types only the loan amount: the pattern and prepayment
    // month of the first are still in place, and its text is written back.
    const Json runs = Answer(
        Runs({Object(std::string(kWorked) + R"(,"cboSimType":1)"), R"({"txtDebt":"800万"})"}));
    ASSERT_TRUE(runs.is_array());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].at("texts"), kWorkedTexts);
    EXPECT_TRUE(runs[1].at("message").is_null());
    EXPECT_EQ(CaptionsOf(runs[1]), kWorkedExampleShorter);
}

TEST(BatchLine, AFailedLaterRunKeepsTheEarlierResults) {
    const Json runs = Answer(Runs({Object(kWorked), R"({"txtDebtKuri":"301"})"}));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].at("message").is_null());
    EXPECT_EQ(CaptionsOf(runs[0]), kWorkedExampleLower);

    EXPECT_EQ(runs[1].at("message").at("text"), CheckMessage(Check::kPrepaymentAmount, 2002));
    EXPECT_EQ(runs[1].at("focus"), "txtDebtKuri");
    EXPECT_EQ(runs[1].at("selection"), Json::array({0, 3}));
    EXPECT_EQ(runs[1].at("texts").at("txtDebtKuri"), "301");
    EXPECT_EQ(CaptionsOf(runs[1]), kWorkedExampleLower);
}

TEST(BatchLine, ALaterRunSeesItsOwnDay) {
    const Json runs =
        Answer(Runs({Object(kWorked), R"({"today":"2010-01-01","txtLoanYYYY":"1959"})"}));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].at("message").is_null());
    EXPECT_EQ(runs[1].at("message").at("text"), "計算可能なローン契約の範囲は 1960\uFF5E2010 です");
    EXPECT_EQ(runs[1].at("focus"), "txtLoanYYYY");
}

// Lines an error must answer before any run's outcome is given. The text in named is searched for
// within the error, so the rest of the wording may change freely.
struct BadLine {
    const char* name;
    // Read up to its first NUL byte when it becomes a string_view, so a line holding one belongs
    // in ExactError.
    const char* line;
    const char* named;  // what the error must mention
};

class BatchError : public ::testing::TestWithParam<BadLine> {};

TEST_P(BatchError, NamesTheProblem) {
    const Json outcome = Answer(GetParam().line);
    // The answer is one object with "error" as its single member, even for bad_run_in_array, whose
    // first run is good: one bad run replaces the answer to the whole array. These checks are
    // ASSERTs because at() below would throw without the member.
    ASSERT_TRUE(outcome.is_object()) << outcome.dump();
    ASSERT_EQ(outcome.size(), 1u) << outcome.dump();
    ASSERT_TRUE(outcome.contains("error")) << outcome.dump();
    ASSERT_TRUE(outcome.at("error").is_string());
    EXPECT_NE(outcome.at("error").get<std::string>().find(GetParam().named), std::string::npos)
        << outcome.at("error");
}

// The wrong values sit close to the right ones: -1 and 2 on either side of the patterns 0 and 1,
// and 0.5, true and "1" as values that a loose conversion would turn into a pattern. An empty line
// is an error, not skipped, and a result label such as lblProfit is refused as a key although it
// appears among the captions.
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
        BadLine{"bad_run_in_array", R"([{"today":"2002-08-30"},{"txtDebt":1}])", "txtDebt"},
        // Whether the line is JSON at all comes first, also after a wrong
        // member or an out-of-range number.
        BadLine{"unknown_key_then_invalid_json", R"({"x":1,"txtDebt":})", "not valid JSON"},
        BadLine{"out_of_range_then_invalid_json", "[1e400 x]", "not valid JSON"},
        // A number where no value may stand is reported as written.
        BadLine{"out_of_range_as_a_key", R"({1e400:1})", "expected string literal"},
        BadLine{"out_of_range_after_the_value", "{} 1e400", "expected end of input"}),
    testing::RowName{});

// The exact answers where reading the line event by event must agree with
// reading it whole, and where a number out of range is a value of the wrong
// type.
struct ExactError {
    const char* name;
    // A std::string, since some lines contain a NUL byte and a const char* would end there.
    std::string line;
    // The complete error text, compared for equality, so rewording an error means changing it here
    // too.
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExactError. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ExactError& row, std::ostream* out) { *out << row.name; }

class BatchExactError : public ::testing::TestWithParam<ExactError> {};

// Comparing whole objects also rules out further members beside "error".
TEST_P(BatchExactError, IsTheUsualError) {
    EXPECT_EQ(Answer(GetParam().line), (Json{{"error", GetParam().error}}));
}

// Out of range by its digits alone, without an exponent: the largest double has 309 digits before
// the point.
const std::string k500Digits(500, '9');

// A double ends near 1.8e308, so 1e309 and -2e308 are both out of range. NUL columns count from 1:
// {"txtDebt":"5"} takes 15 bytes, which puts the NUL after it at 16, and the brackets of the array
// move it to 18. The s suffix keeps the bytes after the NUL; without it the string would stop
// there. In repeated_key_first_place, txtDebt is checked before x because it came first, but with
// its last value 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, BatchExactError,
    ::testing::Values(
        ExactError{"out_of_range_top_level", "1e400", "a run must be a JSON object"},
        ExactError{"out_of_range_negative", "-1E+400", "a run must be a JSON object"},
        ExactError{"out_of_range_digits", k500Digits, "a run must be a JSON object"},
        ExactError{"out_of_range_run", "[1e400]", "a run must be a JSON object"},
        ExactError{"out_of_range_pattern", R"({"cboSimType":1e400})",
                   R"("cboSimType" must be the integer 0 or 1)"},
        ExactError{"out_of_range_box", R"({"txtDebt":1e309})", R"("txtDebt" must be a string)"},
        ExactError{"out_of_range_today", R"({"today":)" + k500Digits + "}",
                   R"("today" must be a string)"},
        ExactError{"out_of_range_unknown_key", R"({"x":1e309})", R"(unknown key "x")"},
        ExactError{"out_of_range_inside_a_value", R"({"txtKinri":[1,1e400]})",
                   R"("txtKinri" must be a string)"},
        ExactError{"out_of_range_in_a_later_run",
                   R"([{"today":"2002-08-30"},{"txtPayTrm":-2e308}])",
                   R"("txtPayTrm" must be a string)"},
        ExactError{"out_of_range_after_a_wrong_member", R"({"x":1,"txtDebt":1e400})",
                   R"(unknown key "x")"},
        // A repeated key keeps its first place and takes its last value.
        ExactError{"repeated_key_last_value", R"({"txtDebt":1,"cboSimType":5,"txtDebt":"800"})",
                   R"("cboSimType" must be the integer 0 or 1)"},
        ExactError{"repeated_key_first_place", R"({"txtDebt":"800","x":1,"txtDebt":2})",
                   R"("txtDebt" must be a string)"},
        ExactError{"repeated_unknown_key", R"({"x":1,"txtDebt":2,"x":3})", R"(unknown key "x")"},
        // A NUL byte is no JSON anywhere in a line. The JSON reader takes one
        // outside a string for the end of its input, so what follows it
        // must not go unread, and a line that is JSON up to it no valid one.
        ExactError{"nul_hides_garbage", "{\"txtDebt\":\"5\"}\0{\"zz\":1} ]]] x"s,
                   "not valid JSON: a NUL byte at column 16"},
        ExactError{"nul_hides_an_unclosed_run", "[{\"txtDebt\":\"5\"}]\0,{\"zz\""s,
                   "not valid JSON: a NUL byte at column 18"},
        ExactError{"nul_after_a_wrong_member", "{\"x\":1}\0"s,
                   "not valid JSON: a NUL byte at column 8"},
        ExactError{"nul_alone", std::string(1, '\0'), "not valid JSON: a NUL byte at column 1"}),
    testing::RowName{});

// Each early value would fail if it were used: "5" is below the smallest loan amount and "bad" is
// no date. kWorked brings the second "today", so only the last values can give the worked example.
TEST(BatchLine, ARepeatedKeyTakesItsLastValue) {
    const Json outcome = Answer(
        Object(R"("txtDebt":"5","today":"bad",)" + std::string(kWorked) + R"(,"txtDebt":"800")"));
    ASSERT_FALSE(outcome.contains("error")) << outcome.dump();
    EXPECT_EQ(outcome.at("texts"), kWorkedTexts);
    EXPECT_EQ(CaptionsOf(outcome), kWorkedExampleLower);
}

// A line at each limit and just past it, read as the program reads its
// input (in pieces that split lines anywhere), followed by the worked example,
// which must still be answered.
struct LimitCase {
    const char* name;
    // Without its line feed, which the test adds. A line of exactly kMaxLineBytes must run, so the
    // line feed does not count towards the limit.
    std::string line;
    std::string error;     // empty: the line runs
    // Looked at only when error is empty, so the error cases leave it at its default.
    std::size_t runs = 0;  // then its outcomes (0: one object)
};

// Keeps a failure readable: the line of a case can be over a mebibyte long.
void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class BatchLimit : public ::testing::TestWithParam<LimitCase> {};

// Splits the output at line feeds and parses each piece. Empty output gives no answers, and an
// answer cut off in the middle makes Json::parse throw, so the count the tests compare is one of
// complete answers.
std::vector<Json> AnswerLines(const std::string& text) {
    std::vector<Json> answers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    return answers;
}

TEST_P(BatchLimit, AnswersTheLineAndTheNext) {
    const LimitCase& limit = GetParam();
    const std::string input = limit.line + "\n" + Object(kWorked) + "\n";
    // 4093 does not divide the line limit: 256 pieces make 1047808 bytes, 768 short of 1048576.
    // The end of a longest line therefore falls inside a piece, not on its edge.
    MemoryReader in(input, 4093);
    StringWriter out;
    // A line past a limit is answered with an error and does not end the run, so the end reported
    // is the same for each case.
    ASSERT_EQ(RunBatch(in, out).end, BatchEnd::kAllAnswered);
    const std::vector<Json> answers = AnswerLines(out.text);
    // Exactly two answers: if the rest of an overlong line were taken for a new line, it would be
    // answered as well and the count would be higher.
    ASSERT_EQ(answers.size(), 2u);
    if (!limit.error.empty()) {
        EXPECT_EQ(answers[0], (Json{{"error", limit.error}}));
    } else if (limit.runs == 0) {
        // Only the start of the answer is printed, since one for thousands of runs would flood the
        // log.
        EXPECT_FALSE(answers[0].contains("error")) << answers[0].dump().substr(0, 200);
        EXPECT_TRUE(answers[0].contains("captions"));
    } else {
        ASSERT_TRUE(answers[0].is_array()) << answers[0].dump().substr(0, 200);
        EXPECT_EQ(answers[0].size(), limit.runs);
        // The elements are all the same object, so the last run on the shared window must show
        // what the first did, however many ran in between.
        EXPECT_EQ(CaptionsOf(answers[0].back()), CaptionsOf(answers[0].front()));
    }
    EXPECT_EQ(CaptionsOf(answers[1]), kWorkedExampleLower);
}

std::string PaddedTo(std::size_t size, std::string_view run) {
    return std::string(run) + std::string(size - run.size(), ' ');
}
std::string Repeated(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}
std::string Nested(std::size_t arrays, std::string_view inside) {
    return Repeated("[", arrays) + std::string(inside) + Repeated("]", arrays);
}
std::string ArrayOf(std::string_view element, std::size_t count) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += element;
    }
    out += ']';
    return out;
}

// A short run that names its day, so its outcome does not depend on when the tests are run.
constexpr std::string_view kDay = R"({"today":"2002-08-30"})";

// Each limit is tried at its last allowed value and one past it. In value_at_depth_8 the outer
// array, the run object and 6 inner arrays make 8 levels; a seventh inner array makes 9. A line of
// brackets is refused for its depth while its length is allowed, and for its length once it is one
// byte longer. The errors spell the limits out as digits, so changing kMaxLineBytes or kMaxRuns
// means changing these texts too.
INSTANTIATE_TEST_SUITE_P(
    Limits, BatchLimit,
    ::testing::Values(LimitCase{"line_of_1_MiB", PaddedTo(kMaxLineBytes, kDay), ""},
                      LimitCase{"line_over_1_MiB", PaddedTo(kMaxLineBytes + 1, kDay),
                                "line longer than 1048576 bytes"},
                      LimitCase{"brackets_over_1_MiB", std::string(kMaxLineBytes + 1, '['),
                                "line longer than 1048576 bytes"},
                      LimitCase{"brackets_of_1_MiB", std::string(kMaxLineBytes, '['),
                                "nested deeper than 8 levels"},
                      LimitCase{"depth_8", Nested(7, "{}"), "a run must be a JSON object"},
                      LimitCase{"depth_9", Nested(8, "{}"), "nested deeper than 8 levels"},
                      LimitCase{"value_at_depth_8", "[{\"txtDebt\":" + Nested(6, "") + "}]",
                                R"("txtDebt" must be a string)"},
                      LimitCase{"value_at_depth_9", "[{\"txtDebt\":" + Nested(7, "") + "}]",
                                "nested deeper than 8 levels"},
                      LimitCase{"runs_10000", ArrayOf(kDay, kMaxRuns), "", kMaxRuns},
                      LimitCase{"runs_10001", ArrayOf(kDay, kMaxRuns + 1),
                                "more than 10000 runs in one line"},
                      // The limit is found before the line has parsed; a wrong run earlier
                      // does not hide it.
                      LimitCase{"wrong_runs_10001", ArrayOf("1", kMaxRuns + 1),
                                "more than 10000 runs in one line"},
                      LimitCase{"out_of_range", "1e400", "a run must be a JSON object"},
                      LimitCase{"out_of_range_unknown_key", R"({"x":1e309})", R"(unknown key "x")"},
                      LimitCase{"out_of_range_digits", k500Digits, "a run must be a JSON object"}),
    testing::RowName{});

// Reading stops at the first failure to read, writing at the first failure
// to write; either says which and with what errno.
class FailingReader final : public ByteReader {
  public:
    FailingReader(std::string_view data, int error, MemoryReader::Arrival arrival)
        : data_(data, 7, arrival), error_(error) {}
    bool Ready() override { return data_.Ready(); }
    ReadResult Read(std::span<char> buffer) override {
        const ReadResult got = data_.Read(buffer);
        return got.size > 0 || error_ == 0 ? got : ReadResult{0, error_};
    }

  private:
    MemoryReader data_;
    int error_;
};

class FailingWriter final : public ByteWriter {
  public:
    FailingWriter(int failAt, int error) : failAt_(failAt), error_(error) {}
    int Write(std::string_view bytes) override {
        // The count goes up before the comparison, so failAt_ counts writes from 1 and 0 matches
        // none. A failing write adds nothing to text.
        if (++attempts == failAt_) return error_;
        text += bytes;
        return 0;
    }
    // Includes the write that failed, so a test can tell whether another was tried after it.
    int attempts = 0;
    std::string text;

  private:
    int failAt_;
    int error_;
};

using Arrival = MemoryReader::Arrival;

struct StreamCase {
    const char* name;
    std::string input;
    Arrival arrival;  // piece by piece: every read would wait for the caller
    int readError;    // after the input, instead of its end (0: none)
    int failAt;       // the write that fails (0: none)
    int writeError;
    BatchResult result;
    std::size_t answers;
    int attempts;
};

void PrintTo(const StreamCase& row, std::ostream* out) { *out << row.name; }

class BatchStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(BatchStream, AnswersUntilTheFirstFailure) {
    const StreamCase& stream = GetParam();
    FailingReader in(stream.input, stream.readError, stream.arrival);
    FailingWriter out(stream.failAt, stream.writeError);
    const BatchResult result = RunBatch(in, out);
    EXPECT_EQ(result.end, stream.result.end);
    EXPECT_EQ(result.error, stream.result.error);
    EXPECT_EQ(AnswerLines(out.text).size(), stream.answers) << out.text.substr(0, 200);
    EXPECT_EQ(out.attempts, stream.attempts);
}

// Three lines that give three answers, the middle one an error, so a bad line in the stream is not
// mistaken for a failure of the stream.
const std::string kThreeLines = std::string(kDay) + "\nnot json\n" + std::string(kDay) + "\n";

// The answers go out in one piece when the whole input is there at once, and
// line by line when each read would wait for the caller.
INSTANTIATE_TEST_SUITE_P(
    Streams, BatchStream,
    ::testing::Values(
        StreamCase{"empty", "", Arrival::kAtOnce, 0, 0, 0, {BatchEnd::kAllAnswered, 0}, 0, 0},
        StreamCase{"last_line_without_line_feed",
                   std::string(kDay) + "\n" + std::string(kDay),
                   Arrival::kAtOnce,
                   0,
                   0,
                   0,
                   {BatchEnd::kAllAnswered, 0},
                   2,
                   1},
        StreamCase{"empty_lines_answered",
                   "\n\n",
                   Arrival::kAtOnce,
                   0,
                   0,
                   0,
                   {BatchEnd::kAllAnswered, 0},
                   2,
                   1},
        StreamCase{"each_line_out_before_waiting",
                   kThreeLines,
                   Arrival::kPieceByPiece,
                   0,
                   0,
                   0,
                   {BatchEnd::kAllAnswered, 0},
                   3,
                   3},
        StreamCase{"unreadable",
                   "",
                   Arrival::kAtOnce,
                   EISDIR,
                   0,
                   0,
                   {BatchEnd::kInputFailed, EISDIR},
                   0,
                   0},
        // A line cut short by the failure is not answered; those before are
        // written out before the failure is reported.
        StreamCase{"read_fails_within_a_line",
                   kThreeLines + "{\"today\"",
                   Arrival::kAtOnce,
                   EIO,
                   0,
                   0,
                   {BatchEnd::kInputFailed, EIO},
                   3,
                   1},
        StreamCase{"first_write_fails",
                   kThreeLines,
                   Arrival::kAtOnce,
                   0,
                   1,
                   ENOSPC,
                   {BatchEnd::kOutputFailed, ENOSPC},
                   0,
                   1},
        StreamCase{"second_write_fails",
                   kThreeLines,
                   Arrival::kPieceByPiece,
                   0,
                   2,
                   EPIPE,
                   {BatchEnd::kOutputFailed, EPIPE},
                   1,
                   2},
        // An array's answer goes out in pieces; the first piece that fails
        // ends the run.
        StreamCase{"write_fails_within_an_array",
                   ArrayOf(kDay, 1000) + "\n" + kThreeLines,
                   Arrival::kAtOnce,
                   0,
                   1,
                   EBADF,
                   {BatchEnd::kOutputFailed, EBADF},
                   0,
                   1}),
    testing::RowName{});

// The bad line stands between two good ones, so the answers must keep the order of the lines and
// the run must go on past the error.
TEST(Batch, AnswersEveryLineAndGoesOnAfterAnError) {
    const std::string input = Object(kWorked) + "\n" + "not json\n" +
                              Object(std::string(kWorked) + R"(,"cboSimType":1)") + "\r\n";
    MemoryReader in(input);
    StringWriter out;
    EXPECT_EQ(RunBatch(in, out).end, BatchEnd::kAllAnswered);

    std::istringstream lines(out.text);
    std::vector<Json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    // An ASSERT, since the checks below index the answers and would read past the end of a shorter
    // vector.
    ASSERT_EQ(answers.size(), 3u) << out.text;
    EXPECT_EQ(CaptionsOf(answers[0]), kWorkedExampleLower);
    EXPECT_TRUE(answers[1].contains("error"));
    // A line ended by CR LF is still read.
    EXPECT_EQ(CaptionsOf(answers[2]), kWorkedExampleShorter);
}

}  // namespace
}  // namespace harumoa
