// harumoa-batch on several threads: the same answers, byte for byte and in
// the order of the lines, as on one, however the input arrives and whatever
// a line's answer weighs; a caller that writes a line and waits gets its
// answer before the runner waits for the next; a failure to write ends every
// thread's work, one to read is reported after the lines before it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "batch/batchlimits.h"
#include "batch/batchrunner.h"
#include "batch/byteio.h"
#include "memoryio.h"

namespace harumoa {
namespace {

using testing::MemoryReader;
using testing::StringWriter;

std::string RunOn(std::string_view day, std::string_view members) {
    return "{\"today\":\"" + std::string(day) + "\"" + std::string(members) + "}";
}

std::string ArrayOf(const std::string& run, std::size_t count) {
    std::string out = "[" + run;
    for (std::size_t i = 1; i < count; ++i) out += "," + run;
    return out + "]";
}

constexpr int kMixedLines = 8000;

// Lines of every kind, more chunks of them than a few threads keep in flight:
// runs that pass and fail their checks on many days, lines without a day,
// errors, empty lines, a line past the length limit, and arrays whose answers
// are megabytes.
std::string MixedInput() {
    std::string input;
    for (int i = 0; i < kMixedLines; ++i) {
        const std::string day = std::to_string(1990 + i % 40) + "-0" + std::to_string(1 + i % 9) +
                                "-1" + std::to_string(i % 10);
        switch (i % 10) {
            case 0:
                input += RunOn(day, ",\"txtDebt\":\"" + std::to_string(100 + i) + "\"");
                break;
            case 1:
                input += RunOn(
                    day, ",\"txtKinri\":\"" + std::to_string(i % 12) + ".5\",\"cboSimType\":1");
                break;
            case 2:
                input += "not json " + std::to_string(i);
                break;
            case 3:
                input += "{\"txtDebtKuri\":\"" + std::to_string(i % 400) + "\"}";
                break;
            case 4:
                input += i % 2000 == 4 ? ArrayOf(RunOn(day, ""), 2000) : ArrayOf(RunOn(day, ""), 3);
                break;
            case 5:
                if (i == 4005) input += std::string(kMaxLineBytes + 1, ' ');
                break;
            default:
                input += RunOn(day, ",\"txtKuriYYYY\":\"" + std::to_string(1990 + i % 50) + "\"");
                break;
        }
        input += '\n';
    }
    return input;
}

std::string Answers(std::string_view input, unsigned jobs, std::size_t piece,
                    MemoryReader::Arrival arrival) {
    MemoryReader in(input, piece, arrival);
    StringWriter out;
    EXPECT_EQ(RunBatch(in, out, jobs).end, BatchEnd::kAllAnswered);
    return out.text;
}

TEST(BatchJobs, AnswerAsOneThreadDoes) {
    const std::string input = MixedInput();
    const std::string one = Answers(input, 1, 65536, MemoryReader::Arrival::kAtOnce);
    ASSERT_EQ(std::count(one.begin(), one.end(), '\n'), kMixedLines);
    for (const unsigned jobs : {2u, 3u, 8u}) {
        SCOPED_TRACE(jobs);
        EXPECT_TRUE(Answers(input, jobs, 65536, MemoryReader::Arrival::kAtOnce) == one);
        EXPECT_TRUE(Answers(input, jobs, 4093, MemoryReader::Arrival::kPieceByPiece) == one);
    }
}

// The caller writes one line, then waits for its answer before it writes
// the next: every read but the one that finds the end would wait.
class Caller final : public ByteReader {
  public:
    Caller(std::vector<std::string> lines, const StringWriter& answers)
        : lines_(std::move(lines)), answers_(answers) {}

    bool Ready() override { return next_ == lines_.size(); }
    ReadResult Read(std::span<char> buffer) override {
        if (next_ > 0 && next_ < lines_.size()) {
            answeredBeforeRead.push_back(
                std::count(answers_.text.begin(), answers_.text.end(), '\n'));
        }
        if (next_ == lines_.size()) return {0, 0};
        const std::string& line = lines_[next_++];
        std::memcpy(buffer.data(), line.data(), line.size());
        return {line.size(), 0};
    }

    std::vector<long> answeredBeforeRead;

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    const StringWriter& answers_;
};

TEST(BatchJobs, ACallerGetsEachAnswerBeforeWritingTheNextLine) {
    for (const unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE(jobs);
        StringWriter out;
        Caller caller({RunOn("2002-08-30", "") + "\n", "[1]\n", RunOn("2002-08-30", "") + "\n",
                       "{\"txtDebt\":\"800\"}\n"},
                      out);
        EXPECT_EQ(RunBatch(caller, out, jobs).end, BatchEnd::kAllAnswered);
        EXPECT_EQ(caller.answeredBeforeRead, (std::vector<long>{1, 2, 3}));
        EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'), 4);
    }
}

// Takes the first `good` writes, then fails every one with `error`.
class BreakingWriter final : public ByteWriter {
  public:
    BreakingWriter(int good, int error) : good_(good), error_(error) {}
    int Write(std::string_view bytes) override {
        if (good_-- <= 0) {
            ++failedWrites;
            return error_;
        }
        text += bytes;
        return 0;
    }
    std::string text;
    int failedWrites = 0;

  private:
    int good_;
    int error_;
};

TEST(BatchJobs, AFailedWriteEndsTheRun) {
    const std::string input = MixedInput();
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        MemoryReader in(input);
        BreakingWriter out(2, ENOSPC);
        const BatchResult result = RunBatch(in, out, jobs);
        EXPECT_EQ(result.end, BatchEnd::kOutputFailed);
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_EQ(out.failedWrites, 1);
        EXPECT_EQ(
            Answers(input, 1, 65536, MemoryReader::Arrival::kAtOnce).substr(0, out.text.size()),
            out.text);
    }
}

// Hands out `data`, then fails with EIO instead of its end.
class BrokenInput final : public ByteReader {
  public:
    explicit BrokenInput(std::string_view data) : data_(data, 1000) {}
    bool Ready() override { return true; }
    ReadResult Read(std::span<char> buffer) override {
        const ReadResult got = data_.Read(buffer);
        return got.size > 0 ? got : ReadResult{0, EIO};
    }

  private:
    MemoryReader data_;
};

TEST(BatchJobs, AFailedReadComesAfterTheAnswersBeforeIt) {
    const std::string input = MixedInput();
    const std::string cut = input.substr(0, input.find('\n', input.size() / 2) + 20);
    const std::string whole = cut.substr(0, cut.rfind('\n') + 1);
    const std::string expected = Answers(whole, 1, 65536, MemoryReader::Arrival::kAtOnce);
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        BrokenInput in(cut);
        StringWriter out;
        const BatchResult result = RunBatch(in, out, jobs);
        EXPECT_EQ(result.end, BatchEnd::kInputFailed);
        EXPECT_EQ(result.error, EIO);
        EXPECT_TRUE(out.text == expected);
    }
}

}  // namespace
}  // namespace harumoa
