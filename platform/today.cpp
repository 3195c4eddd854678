/*
 * Reads the date from one replaceable clock, or from the system while that clock is empty.
 */
#include "platform/today.h"

#include <ctime>

namespace harumoa {
namespace {

Clock& CurrentClock() {
    static Clock clock;
    return clock;
}

}  // namespace

Date SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A tm_year of 102 and a tm_mon of 7 give 2002 and 8.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date Today() {
    const Clock& clock = CurrentClock();
    return clock ? clock() : SystemToday();
}

Clock SetClock(Clock clock) {
    // The swap leaves the previous clock in the parameter, ready to return.
    std::swap(CurrentClock(), clock);
    return clock;
}

}  // namespace harumoa
