// Any bytes as the input of harumoa-batch, read in pieces of any size: every
// line gets exactly one answer line, which is JSON (an object, or an array
// for a line that is an array), and nothing crashes. A number out of range
// never reaches the parser as one. Judged apart from the runner's JSON
// library: a line the runner runs is valid JSON to a strict reading of all its
// bytes. On several threads, with the input arriving piece by piece, the
// answers are the same bytes.
//
// Input: one byte of piece size (which also picks the threads), then the
// input itself.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch/batchrunner.h"
#include "batch/byteio.h"
#include "tests/memoryio.h"
#include "tests/strictjson.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The first byte that is not white space (after a byte order mark).
char FirstSignificant(std::string_view line) {
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    const std::size_t at = line.find_first_not_of(" \t\r");
    return at == std::string_view::npos ? '\0' : line[at];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    harumoa::testing::MemoryReader in(input, data[0] + 1u);
    harumoa::testing::StringWriter out;
    Require(harumoa::RunBatch(in, out).end == harumoa::BatchEnd::kAllAnswered);

    // Threads cost the fuzzer more than the rest: one input in four.
    if (data[0] % 4 == 0) {
        harumoa::testing::MemoryReader arriving(
            input, data[0] + 1u, harumoa::testing::MemoryReader::Arrival::kPieceByPiece);
        harumoa::testing::StringWriter threads;
        Require(harumoa::RunBatch(arriving, threads, 2 + data[0] / 4 % 3).end ==
                harumoa::BatchEnd::kAllAnswered);
        Require(threads.text == out.text);
    }

    std::string_view lines = input;
    std::string_view answers = out.text;
    while (!lines.empty()) {
        const std::size_t lineEnd = std::min(lines.find('\n'), lines.size());
        const std::string_view line = lines.substr(0, lineEnd);
        lines.remove_prefix(std::min(lineEnd + 1, lines.size()));

        const std::size_t answerEnd = answers.find('\n');
        Require(answerEnd != std::string_view::npos);
        const std::string_view answer = answers.substr(0, answerEnd);
        answers.remove_prefix(answerEnd + 1);

        Require(answer == harumoa::RunBatchLine(line));
        const auto json = nlohmann::json::parse(answer, nullptr, false);
        Require(json.is_object() || json.is_array());
        if (json.is_array()) Require(FirstSignificant(line) == '[');
        const bool ran = !(json.is_object() && json.contains("error"));
        if (ran) Require(harumoa::testing::StrictJson::Valid(line));
        if (json.is_object() && json.contains("error")) {
            Require(json.size() == 1 && json["error"].is_string());
            // The parser's own complaint opens the text; what follows may quote the line.
            Require(!json["error"].get<std::string>().starts_with(
                "not valid JSON: [json.exception.out_of_range"));
        }
    }
    Require(answers.empty());
    return 0;
}
