// Reading a line gives what the JSON library's reader gives, line by line:
// the plain lines that the runner reads itself, and every line near one that
// it must leave to the library, come out the same runs or the same error.

#include "batch/lineparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batchlimits.h"

namespace harumoa {
namespace {

using namespace std::string_literals;

// All that a parsed line says, as text.
std::string Summary(const ParsedLine& parsed) {
    if (parsed.error) return "error: " + *parsed.error;
    std::string out = parsed.array ? "array" : "object";
    for (const RunRequest& run : parsed.runs) {
        out += " | ";
        if (run.today) {
            out += "today " + std::to_string(run.today->year) + "-" +
                   std::to_string(run.today->month) + "-" + std::to_string(run.today->day) + " ";
        }
        if (run.pattern) out += "pattern " + std::to_string(*run.pattern) + " ";
        for (std::size_t i = run.firstText; i < run.firstText + run.textCount; ++i) {
            const TypedText& text = parsed.texts[i];
            out += ControlName(text.box) + "=" + std::string(parsed.Text(text)) + " ";
        }
    }
    return out;
}

std::string WithLibrary(std::string_view line) {
    ParsedLine parsed;
    ParseLineWithJsonLibrary(line, parsed);
    return Summary(parsed);
}

// One ParsedLine for every line, as the runner keeps it.
class Reader {
  public:
    std::string Read(std::string_view line) {
        ParseLine(line, parsed_);
        return Summary(parsed_);
    }

  private:
    ParsedLine parsed_;
};

TEST(PlainLine, ReadAsWritten) {
    struct Row {
        std::string line, summary;
    };
    const std::vector<Row> rows = {
        {R"({"today":"2002-08-30","txtKuriMM":"9","cboSimType":1})",
         "object | today 2002-8-30 pattern 1 txtKuriMM=9 "},
        {" {} \r", "object | "},
        {"\t[ {\"txtDebt\" : \"８００万\" } ,{ \"cboSimType\":0}]",
         "array | txtDebt=８００万  | pattern 0 "},
        // A repeated box keeps its first place and takes its last text.
        {R"({"txtDebt":"1","txtKinri":"2","txtDebt":"3"})", "object | txtDebt=3 txtKinri=2 "},
    };
    Reader reader;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(reader.Read(row.line), row.summary);
        EXPECT_EQ(WithLibrary(row.line), row.summary);
    }
}

// Lines that look plain in part: each reads as the library reads it.
TEST(PlainLine, NearlyPlainLinesAsTheLibrary) {
    const std::string runs10000 = [] {
        std::string line = "[{}";
        for (std::size_t i = 1; i < kMaxRuns; ++i) line += ",{}";
        return line + "]";
    }();
    const std::vector<std::string> lines = {
        "",
        " ",
        "{",
        "}",
        "[]",
        "[ ]",
        "[{}",
        "[{},]",
        "[,{}]",
        "{},{}",
        "[[{}]]",
        "[{}] x",
        "{} {}",
        "{\"txtDebt\":\"1\",}",
        "{,}",
        "{\"txtDebt\" \"1\"}",
        "{\"txtDebt\":}",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        "{}\0"s,
        "{\"txtDebt\":\"\0\"}"s,
        "{\"txtDebt\":\"a\\\"b\"}",
        "{\"txtDebt\":\"\\u0038\"}",
        "{\"txt\\u0044ebt\":\"1\"}",
        "{\"txtDebt\":\"\x1f\"}",
        "{\"txtDebt\":\"\x7f\"}",
        "{\"txtDebt\":\"\xC3\"}",
        "{\"txtDebt\":\"\xE0\x80\x80\"}",
        "{\"txtDebt\":\"\xED\xA0\x80\"}",
        "{\"txtDebt\":\"\xF4\x90\x80\x80\"}",
        "{\"txtDebt\":\"\xF0\x9F\x98\x80\"}",
        "{\"txtDebt\":\"abc",
        "{\"txtDebt\":1}",
        "{\"txtDebt\":null}",
        "{\"txtDebt\":[\"1\"]}",
        "{\"txtdebt\":\"1\"}",
        "{\"txtDebt \":\"1\"}",
        "{\"lblProfit\":\"1\"}",
        "{\"cboSimType\":\"1\"}",
        "{\"x\":1}",
        "{\"cboSimType\":01}",
        "{\"cboSimType\":1.0}",
        "{\"cboSimType\":1e0}",
        "{\"cboSimType\":-0}",
        "{\"cboSimType\":2}",
        "{\"cboSimType\":10}",
        "{\"cboSimType\":true}",
        "{\"cboSimType\":0 }",
        "{\"cboSimType\":1}",
        "{\"cboSimType\":1",
        "{\"cboSimType\":}",
        "{\"today\":\"2002-02-29\"}",
        "{\"today\":\"2004-02-29\"}",
        "{\"today\":\"2002-8-30\"}",
        "{\"today\":\"bad\",\"today\":\"2002-08-30\"}",
        "{\"today\":\"2002-08-30\",\"today\":\"bad\"}",
        "{\"today\":20020830}",
        "{\"txtDebt\":\"1\",\"x\":1,\"txtDebt\":\"2\"}",
        "{\"cboSimType\":5,\"cboSimType\":1}",
        "[{\"txtDebt\":\"1\"},1]",
        "[1e400]",
        "{\"txtDebt\":\"1\"}\n",
        "{\"txtDebt\":\"1\"}\f",
        runs10000,
        runs10000.substr(0, runs10000.size() - 1) + ",{}]",
    };
    Reader reader;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 80));
        EXPECT_EQ(reader.Read(line), WithLibrary(line));
    }
}

// Every plain line of a few, with each byte in turn replaced, dropped or
// doubled, or one of JSON's structural bytes put after it.
TEST(PlainLine, EveryOneByteChangeAsTheLibrary) {
    const std::vector<std::string> plain = {
        R"({"today":"2002-08-30","txtKuriYYYY":"2002","txtKuriMM":"9","cboSimType":1})",
        R"([{"txtDebt":"８００","txtKinri":" 5.7"},{"cboSimType":0,"txtDebtKuri":"100万"}])",
        R"( { "txtPayTrm" : "20" , "txtLoanMM":"8" } )",
    };
    const std::string inserted = "\"{}[],:01\\ \t\x80\xE3";
    Reader reader;
    for (const std::string& line : plain) {
        for (std::size_t at = 0; at < line.size(); ++at) {
            std::vector<std::string> changed = {
                line.substr(0, at) + line.substr(at + 1),
                line.substr(0, at + 1) + line.substr(at),
            };
            for (const char c : inserted) {
                changed.push_back(line.substr(0, at) + c + line.substr(at + 1));
                changed.push_back(line.substr(0, at + 1) + c + line.substr(at + 1));
            }
            for (const std::string& variant : changed) {
                ASSERT_EQ(reader.Read(variant), WithLibrary(variant)) << variant;
            }
        }
    }
}

}  // namespace
}  // namespace harumoa
