#include "batch/batchrunner.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "batch/batchlimits.h"
#include "batch/jsontext.h"
#include "batch/lineparser.h"
#include "batch/linereader.h"
#include "calc/command/inputboxes.h"
#include "calc/command/resultcells.h"
#include "calc/command/simulation.h"
#include "platform/message.h"
#include "platform/today.h"
#include "window/model/headlessform.h"
#include "window/startup.h"

namespace harumoa {
namespace {

std::string ErrorAnswer(std::string_view text) {
    std::string answer = "{\"error\":";
    AppendJsonString(answer, text);
    answer += '}';
    return answer;
}

// Where an answer goes, piece by piece; false once nothing more can go.
class AnswerSink {
  public:
    virtual ~AnswerSink() = default;
    virtual bool Put(std::string_view piece) = 0;
};

class StringSink final : public AnswerSink {
  public:
    bool Put(std::string_view piece) override {
        text += piece;
        return true;
    }
    std::string text;
};

// Holds at most kFlushBytes of an answer before writing it out, and writes
// out each answer as it ends, so that a reader that went away is noticed at
// once. After a failed write it takes nothing more.
class AnswerWriter final : public AnswerSink {
  public:
    explicit AnswerWriter(ByteWriter& out) : out_(out) {}

    bool Put(std::string_view piece) override {
        if (error_ != 0) return false;
        pending_ += piece;
        return pending_.size() < kFlushBytes || Flush();
    }
    bool EndLine() { return Put("\n") && Flush(); }
    int error() const { return error_; }

  private:
    static constexpr std::size_t kFlushBytes = 64 * 1024;

    bool Flush() {
        error_ = out_.Write(pending_);
        pending_.clear();
        return error_ == 0;
    }

    ByteWriter& out_;
    std::string pending_;
    int error_ = 0;
};

// The names of the controls as the answers give them, made once.
const std::array<std::string, kControls.size()>& ControlNames() {
    static const std::array<std::string, kControls.size()> names = [] {
        std::array<std::string, kControls.size()> all;
        for (const ControlId id : kControlIds) all[id.slot()] = ControlName(id);
        return all;
    }();
    return names;
}

void AppendMember(std::string& out, std::string_view name) {
    AppendJsonString(out, name);
    out += ':';
}

// The outcome of a run as a JSON object, its members in a fixed order.
void AppendOutcome(std::string& out, const HeadlessForm& form, const Message* message) {
    const auto& names = ControlNames();
    out += "{\"texts\":{";
    for (const InputEntry& input : kInputs) {
        const ControlId box = BoxOf(input);
        if (&input != &kInputs.front()) out += ',';
        AppendMember(out, names[box.slot()]);
        // A text box's text is what the form shows in it.
        AppendJsonString(out, form.Caption(box));
    }
    out += "},\"message\":";
    if (message) {
        out += "{\"text\":";
        AppendJsonString(out, message->text);
        out += ",\"icon\":";
        AppendJsonInteger(out, message->icon);
        out += ",\"title\":";
        AppendJsonString(out, message->title);
        out += '}';
    } else {
        out += "null";
    }
    const ControlId focus = form.Focus();
    out += ",\"focus\":";
    AppendJsonString(out, names[focus.slot()]);
    out += ",\"selection\":";
    if (focus.entry().kind == ControlKind::TextBox) {
        const auto [start, length] = form.Selection(focus);
        out += '[';
        AppendJsonInteger(out, start);
        out += ',';
        AppendJsonInteger(out, length);
        out += ']';
    } else {
        out += "null";
    }
    out += ",\"captions\":{";
    bool first = true;
    const auto cell = [&](ControlId id) {
        if (!first) out += ',';
        first = false;
        AppendMember(out, names[id.slot()]);
        AppendJsonString(out, form.Caption(id));
    };
    for (const ResultRow& row : kResultRows) {
        for (const ControlId id : row) cell(id);
    }
    cell(kProfitCell);
    out += "}}";
}

// Answers lines one after another. Each line runs on the same window, reset
// to a new window's state and started up afresh, and the answers' texts are
// made in buffers that keep their memory from line to line.
class LineAnswerer {
  public:
    void Answer(std::string_view line, AnswerSink& sink);

  private:
    // Runs the requests one after another on the window and hands each
    // outcome, as text, to `each` as soon as it is known; stops when `each`
    // says so.
    template <class Each>
    void RunAll(Each&& each);

    ParsedLine parsed_;
    HeadlessForm form_;
    Message message_;  // the last box shown, while messageShown_
    bool messageShown_ = false;
    Date today_;
    std::string outcome_;
};

template <class Each>
void LineAnswerer::RunAll(Each&& each) {
    const std::vector<RunRequest>& runs = parsed_.runs;
    const ScopedMessagePresenter presenter([this](const Message& m) {
        message_ = m;
        messageShown_ = true;
    });
    // Start-up and every run read the date of the latest run that named one.
    today_ = !runs.empty() && runs.front().today ? *runs.front().today : Today();
    const ScopedClock clock([this] { return today_; });

    form_.Reset();
    FormLoad(form_);
    for (const RunRequest& run : runs) {
        if (run.today) today_ = *run.today;
        for (std::size_t i = run.firstText; i < run.firstText + run.textCount; ++i) {
            const TypedText& text = parsed_.texts[i];
            form_.SetText(text.box, parsed_.Text(text));
        }
        if (run.pattern) form_.SetListIndex(Ctl("cboSimType"), *run.pattern);
        messageShown_ = false;
        RunSimulation(form_);
        outcome_.clear();
        AppendOutcome(outcome_, form_, messageShown_ ? &message_ : nullptr);
        if (!each(std::string_view(outcome_))) return;
    }
}

void LineAnswerer::Answer(std::string_view line, AnswerSink& sink) {
    try {
        ParseLine(line, parsed_);
    } catch (const std::exception& e) {
        sink.Put(ErrorAnswer(e.what()));
        return;
    }
    if (parsed_.error) {
        sink.Put(ErrorAnswer(*parsed_.error));
        return;
    }
    if (!parsed_.array) {
        // Put only once the run is through, so that an error is the whole answer.
        bool ran = false;
        try {
            RunAll([&](std::string_view) { return ran = true; });
        } catch (const std::exception& e) {
            sink.Put(ErrorAnswer(e.what()));
            return;
        }
        if (ran) sink.Put(outcome_);
        return;
    }
    // An array is answered run by run, never held whole. A run that fails
    // leaves the window in a state no run should build on: its error is its
    // answer and ends the array.
    bool first = true;
    bool open = sink.Put("[");
    const auto put = [&](std::string_view answer) {
        open = open && sink.Put(first ? "" : ",") && sink.Put(answer);
        first = false;
        return open;
    };
    try {
        if (open) RunAll(put);
    } catch (const std::exception& e) {
        put(ErrorAnswer(e.what()));
    }
    if (open) sink.Put("]");
}

}  // namespace

std::string RunBatchLine(std::string_view line) {
    StringSink answer;
    LineAnswerer().Answer(line, answer);
    return std::move(answer.text);
}

BatchResult RunBatch(ByteReader& in, ByteWriter& out) {
    LineReader lines(in);
    AnswerWriter answers(out);
    LineAnswerer answerer;
    std::string line;
    for (;;) {
        switch (lines.Next(line)) {
            case LineReader::Got::kEnd:
                return {BatchEnd::kAllAnswered, 0};
            case LineReader::Got::kFailed:
                return {BatchEnd::kInputFailed, lines.error()};
            case LineReader::Got::kTooLong:
                answers.Put(ErrorAnswer(LineTooLongError()));
                break;
            case LineReader::Got::kLine:
                answerer.Answer(line, answers);
                break;
        }
        if (!answers.EndLine()) return {BatchEnd::kOutputFailed, answers.error()};
    }
}

}  // namespace harumoa
