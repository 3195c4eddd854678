#pragma once
// Today's local date. The clock is replaceable so that runs depending on the
// current year can be repeated on any day.

#include <functional>

#include "platform/scopedoverride.h"

namespace harumoa {

struct Date {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31

    friend bool operator==(const Date&, const Date&) = default;
};

Date Today();

// The date of the system clock, whatever clock is in place: for a front end
// whose clock stands for the system's until a run names a day.
Date SystemToday();

// Without a clock (the default), Today() reads the system clock.
using Clock = std::function<Date()>;
Clock SetClock(Clock clock);

// Puts a clock, or one fixed day, in place for as long as it lives.
class ScopedClock : public ScopedOverride<Clock, SetClock> {
  public:
    using ScopedOverride::ScopedOverride;
    explicit ScopedClock(Date fixed) : ScopedOverride([fixed] { return fixed; }) {}
};

}  // namespace harumoa
