#pragma once
// Where a line's answer goes: appended as text to `text`, which the sink may
// hand on (write out, pass to the writer) between the runs of an array, so
// that an array's answer is never held whole.

#include <string>

namespace harumoa {

class AnswerSink {
  public:
    virtual ~AnswerSink() = default;

    // Called after a run of an array, when all of `text` may be handed on;
    // false once nothing more can go, which ends the array.
    virtual bool Spill() { return true; }

    std::string text;
};

}  // namespace harumoa
