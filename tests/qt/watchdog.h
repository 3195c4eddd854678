#pragma once
// A hang cannot fail a test from inside: this thread reports the step that
// did not end, then aborts.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace harumoa::testing {

class Watchdog {
  public:
    explicit Watchdog(std::uint32_t seed);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void starting(int step, std::string action);

  private:
    static constexpr auto kStepLimit = std::chrono::seconds(30);

    void watch();

    const std::uint32_t seed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int step_ = 0;
    std::string action_ = "start-up";
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    // Last, so that everything it watches exists before it starts.
    std::thread thread_;
};

}  // namespace harumoa::testing
