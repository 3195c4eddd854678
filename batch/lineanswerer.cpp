#include "batch/lineanswerer.h"

#include <ctime>
#include <exception>

#include "batch/outcome.h"
#include "calc/command/simulation.h"
#include "window/commands/startup.h"

namespace harumoa {
namespace {

thread_local LineAnswerer* tAnswering = nullptr;

// The answerer that runs on this thread for as long as this lives.
class Answering {
  public:
    explicit Answering(LineAnswerer* answerer) : previous_(tAnswering) { tAnswering = answerer; }
    ~Answering() { tAnswering = previous_; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

  private:
    LineAnswerer* previous_;
};

// Any day will do for the window started once: each line puts its own.
constexpr Date kStartedDay{2000, 1, 1};

// The system's date, read again only once the clock has moved on a second:
// reading it takes a lock that every thread shares.
Date SystemDay() {
    thread_local std::time_t second = -1;
    thread_local Date day;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        day = SystemToday();
        second = now;
    }
    return day;
}

}  // namespace

AnswererHooks::AnswererHooks()
    : previousPresenter_(SetMessagePresenter([](const Message& message) {
          if (tAnswering) tAnswering->Shown(message);
      })),
      previousClock_(SetClock([this] { return tAnswering ? tAnswering->Day() : DefaultDay(); })) {}

AnswererHooks::~AnswererHooks() {
    SetClock(std::move(previousClock_));
    SetMessagePresenter(std::move(previousPresenter_));
}

Date AnswererHooks::DefaultDay() const { return previousClock_ ? previousClock_() : SystemDay(); }

LineAnswerer::LineAnswerer(const AnswererHooks& hooks) : hooks_(hooks) {
    const Answering answering(this);
    today_ = kStartedDay;
    FormLoad(started_);
}

void LineAnswerer::Shown(const Message& message) {
    message_ = message;
    messageShown_ = true;
}

void LineAnswerer::RunAll(std::string& out, AnswerSink* spilling, Progress& progress) {
    const std::vector<RunRequest>& runs = parsed_.runs;
    // Start-up and every run read the date of the latest run that named one.
    today_ = !runs.empty() && runs.front().today ? *runs.front().today : hooks_.DefaultDay();
    form_.ResetTo(started_);
    ShowTodayAsPrepaymentDate(form_);
    for (const RunRequest& run : runs) {
        if (run.today) today_ = *run.today;
        for (std::size_t i = run.firstText; i < run.firstText + run.textCount; ++i) {
            const TypedText& text = parsed_.texts[i];
            form_.SetText(text.box, parsed_.Text(text));
        }
        if (run.pattern) form_.SetListIndex(Ctl("cboSimType"), *run.pattern);
        messageShown_ = false;
        RunSimulation(form_);
        if (progress.answered > 0) out += ',';
        AppendOutcome(out, form_, messageShown_ ? &message_ : nullptr);
        ++progress.answered;
        if (spilling && !spilling->Spill()) return;
        progress.done = out.size();
    }
}

void LineAnswerer::Answer(std::string_view line, AnswerSink& sink) {
    const Answering answering(this);
    std::string& out = sink.text;
    try {
        ParseLine(line, parsed_);
    } catch (const std::exception& e) {
        AppendError(out, e.what());
        return;
    }
    if (parsed_.error) {
        AppendError(out, *parsed_.error);
        return;
    }
    // An array is answered run by run, never held whole. A run that fails
    // leaves the window in a state no run should build on: its error is its
    // answer and ends the array. A single run's error is its whole answer.
    if (parsed_.array) out += '[';
    Progress progress{0, out.size()};
    try {
        RunAll(out, parsed_.array ? &sink : nullptr, progress);
    } catch (const std::exception& e) {
        out.resize(progress.done);
        if (progress.answered > 0) out += ',';
        AppendError(out, e.what());
    }
    if (parsed_.array) out += ']';
}

}  // namespace harumoa
