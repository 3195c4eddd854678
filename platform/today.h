#pragma once
// Today's local date. The clock is replaceable so that runs depending on the
// current year can be repeated on any day.

#include <functional>

namespace harumoa {

struct Date {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31

    friend bool operator==(const Date&, const Date&) = default;
};

Date Today();

// Without a clock (the default), Today() reads the system clock.
using Clock = std::function<Date()>;
Clock SetClock(Clock clock);

class ScopedClock {
  public:
    explicit ScopedClock(Clock clock) : previous_(SetClock(std::move(clock))) {}
    explicit ScopedClock(Date fixed) : ScopedClock([fixed] { return fixed; }) {}
    ~ScopedClock() { SetClock(std::move(previous_)); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

  private:
    Clock previous_;
};

}  // namespace harumoa
