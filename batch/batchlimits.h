#pragma once
// What one input line may hold. The grammar needs a depth of two (an array of
// objects of strings and integers); the bounds keep a hostile line to a few
// megabytes of memory however it is built.

#include <cstddef>
#include <string>

namespace harumoa {

inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;  // without the line feed
inline constexpr int kMaxDepth = 8;
inline constexpr std::size_t kMaxRuns = 10'000;
// The most threads --jobs may ask for: far more than any machine needs, few
// enough that asking for them cannot exhaust it.
inline constexpr unsigned kMaxJobs = 256;

inline std::string LineTooLongError() {
    return "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
}
inline std::string TooDeepError() {
    return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
}
inline std::string TooManyRunsError() {
    return "more than " + std::to_string(kMaxRuns) + " runs in one line";
}

}  // namespace harumoa
