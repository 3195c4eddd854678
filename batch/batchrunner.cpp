#include "batch/batchrunner.h"

#include <algorithm>
#include <exception>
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
#include "window/commands/startup.h"
#include "window/model/headlessform.h"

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

// A control as an outcome names it: its name as a JSON string, and as the
// key of a member with what goes before it.
struct NamedControl {
    ControlId id;
    std::string name;  // "txtDebt" as JSON
    std::string key;   // ',' and then "txtDebt":
};

// What every outcome names, made once.
struct OutcomeNames {
    std::vector<NamedControl> all;       // in the order of the control table
    std::vector<NamedControl> texts;     // the boxes, in the order of kInputs
    std::vector<NamedControl> captions;  // the result cells, row by row, then the saving
};

NamedControl Named(ControlId id) {
    NamedControl named{id, {}, ","};
    AppendJsonString(named.name, ControlName(id));
    named.key += named.name;
    named.key += ':';
    return named;
}

const OutcomeNames& Names() {
    static const OutcomeNames names = [] {
        OutcomeNames made;
        for (const ControlId id : kControlIds) made.all.push_back(Named(id));
        for (const InputEntry& input : kInputs) made.texts.push_back(Named(BoxOf(input)));
        for (const ResultRow& row : kResultRows) {
            for (const ControlId id : row) made.captions.push_back(Named(id));
        }
        made.captions.push_back(Named(kProfitCell));
        return made;
    }();
    return names;
}

// The members of one of the outcome's objects: each control's key and what
// the form shows in it (a text box's text is its caption), written into room
// made once for all of them.
void AppendShown(std::string& out, const std::vector<NamedControl>& controls,
                 const HeadlessForm& form) {
    std::size_t bound = 2;
    for (const NamedControl& control : controls) {
        bound += control.key.size() + JsonStringBound(form.Caption(control.id));
    }
    const std::size_t start = out.size();
    out.resize(start + bound);
    char* to = out.data() + start;
    *to++ = '{';
    for (const NamedControl& control : controls) {
        const std::size_t comma = &control == &controls.front() ? 1 : 0;
        to = std::copy(control.key.begin() + comma, control.key.end(), to);
        to = WriteJsonString(to, form.Caption(control.id));
    }
    *to++ = '}';
    out.resize(static_cast<std::size_t>(to - out.data()));
}

// The outcome of a run as a JSON object, its members in a fixed order.
void AppendOutcome(std::string& out, const HeadlessForm& form, const Message* message) {
    const OutcomeNames& names = Names();
    out += "{\"texts\":";
    AppendShown(out, names.texts, form);
    out += ",\"message\":";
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
    out += names.all[focus.slot()].name;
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
    out += ",\"captions\":";
    AppendShown(out, names.captions, form);
    out += '}';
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
