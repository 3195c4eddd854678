/*
 * Runs a thread that wakes about once a second and aborts the process once the step last announced
 * through starting() has run for thirty seconds, with one mutex guarding all they share.
 */
#include "watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace harumoa::testing {

Watchdog::Watchdog(std::uint32_t seed) : seed_(seed), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        // Without the lock the flag could be set between the thread's test of it and its sleep,
        // and the wake-up would be lost.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::starting(int step, std::string action) {
    const std::lock_guard lock(mutex_);
    step_ = step;
    action_ = std::move(action);
    since_ = std::chrono::steady_clock::now();
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
        if (std::chrono::steady_clock::now() - since_ < kStepLimit) continue;
        std::fprintf(stderr, "random input: seed %u, step %d hangs: %s\n", seed_, step_,
                     action_.c_str());
        std::abort();
    }
}

}  // namespace harumoa::testing
