/*
 * Answers the input line by line until its end or the first failure, on this thread or through
 * RunOnThreads. In the loop here LineReader fetches a line, LineAnswerer appends its answer to the
 * buffer's text, and Spill writes the text out once 64 KiB are held. The hooks are made before the
 * answerers that refer to them and must outlive them.
 */
#include "batch/batchrunner.h"

#include <system_error>

#include "batch/answerbuffer.h"
#include "batch/batchlimits.h"
#include "batch/lineanswerer.h"
#include "batch/linereader.h"
#include "batch/outcome.h"
#include "batch/parallelrunner.h"

namespace harumoa {
namespace {

BatchResult RunOnThisThread(ByteReader& in, ByteWriter& out, const AnswererHooks& hooks) {
    AnswerBuffer answers(out);
    LineReader lines(in, [&answers] { answers.Flush(); });
    LineAnswerer answerer(hooks);
    std::string_view line;
    for (;;) {
        const LineReader::Got got = lines.Next(line);
        // The flush that the reader's callback makes has its result dropped, so a failed write is
        // looked for here, before the line just read is run.
        if (answers.error() != 0) return {BatchEnd::kOutputFailed, answers.error()};
        switch (got) {
            case LineReader::Got::kEnd:
                if (!answers.Flush()) return {BatchEnd::kOutputFailed, answers.error()};
                return {BatchEnd::kAllAnswered, 0};
            case LineReader::Got::kFailed:
                // The lines before were answered once they are out.
                if (!answers.Flush()) return {BatchEnd::kOutputFailed, answers.error()};
                return {BatchEnd::kInputFailed, lines.error()};
            case LineReader::Got::kTooLong:
                // The error is this line's answer and the loop goes on, so that answers still
                // match lines one to one.
                AppendError(answers.text, LineTooLongError());
                break;
            case LineReader::Got::kLine:
                answerer.Answer(line, answers);
                break;
        }
        answers.text += '\n';
        if (!answers.Spill()) return {BatchEnd::kOutputFailed, answers.error()};
    }
}

}  // namespace

std::string RunBatchLine(std::string_view line) {
    const AnswererHooks hooks;
    // The plain sink's Spill hands nothing on, so even an array's answer is whole in `text` at the
    // end.
    AnswerSink answer;
    LineAnswerer(hooks).Answer(line, answer);
    return std::move(answer.text);
}

BatchResult RunBatch(ByteReader& in, ByteWriter& out, unsigned jobs) {
    const AnswererHooks hooks;
    if (jobs > 1) {
        try {
            return RunOnThreads(in, out, jobs, hooks);
        } catch (const std::system_error&) {
            // Not one thread could be started, before any input was read.
        }
    }
    return RunOnThisThread(in, out, hooks);
}

}  // namespace harumoa
