#pragma once
// Answers input lines one after another on one thread. Each line starts from
// a window started up once and copied, with start-up's one step that reads
// the date done again for the line's day; its runs, texts and answer are made
// in buffers kept from line to line.

#include <cstddef>
#include <string>
#include <string_view>

#include "batch/answersink.h"
#include "batch/lineparser.h"
#include "platform/message.h"
#include "platform/today.h"
#include "window/model/headlessform.h"

namespace harumoa {

// While it lives, every message box and every reading of the clock on any
// thread goes to the LineAnswerer answering a line on that thread. Put in
// place once, before any thread answers, and taken away after the last.
class AnswererHooks {
  public:
    AnswererHooks();
    ~AnswererHooks();
    AnswererHooks(const AnswererHooks&) = delete;
    AnswererHooks& operator=(const AnswererHooks&) = delete;

    // The day of a line that names none: what the clock said before the
    // hooks, or the system's date.
    Date DefaultDay() const;

  private:
    MessagePresenter previousPresenter_;
    Clock previousClock_;
};

class LineAnswerer {
  public:
    explicit LineAnswerer(const AnswererHooks& hooks);

    // Appends the line's answer, without a line feed, to `sink`.
    void Answer(std::string_view line, AnswerSink& sink);

    // What the hooks hand on while this answerer runs a line.
    void Shown(const Message& message);
    Date Day() const { return today_; }

  private:
    struct Progress {
        std::size_t answered = 0;  // outcomes appended
        std::size_t done = 0;      // where the answer of the run under way begins
    };
    // Runs the requests one after another and appends each outcome to
    // `out`, after a comma but the first. With `spilling`, the sink may hand
    // the text on after each run, and stops the runs when it can take no
    // more.
    void RunAll(std::string& out, AnswerSink* spilling, Progress& progress);

    const AnswererHooks& hooks_;
    ParsedLine parsed_;
    HeadlessForm started_;  // a window just after start-up, on some day
    HeadlessForm form_;
    Message message_;  // the last box shown, while messageShown_
    bool messageShown_ = false;
    Date today_;
};

}  // namespace harumoa
