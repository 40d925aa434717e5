#pragma once
// A timer port that records what the timer was told; `running` is whether a countdown is under way.

#include <chrono>

#include "interval_timer.h"

namespace ombrix::test {

struct FakeTimerPort final : TimerPort {
    void start(std::chrono::milliseconds interval) override {
        running = true;
        lastInterval = interval;
        ++starts;
    }
    void stop() override { running = false; }
    bool running = false;
    std::chrono::milliseconds lastInterval{0};
    int starts = 0;
};

}  // namespace ombrix::test
