#include <gtest/gtest.h>

#include "interval_timer.h"

namespace ombrix {
namespace {

// Records what the timer was told; `running` is whether a countdown is under way.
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

TEST(IntervalTimer, FiresOnlyWhenEnabledWithAPositiveInterval) {
    FakeTimerPort port;
    IntervalTimer timer(port);
    timer.setEnabled(true);
    EXPECT_FALSE(port.running) << "interval 0 never fires";
    timer.setInterval(-5);
    EXPECT_FALSE(port.running) << "a negative interval never fires";
    timer.setInterval(1000);
    EXPECT_TRUE(port.running);
    timer.setEnabled(false);
    EXPECT_FALSE(port.running);
}

TEST(IntervalTimer, DisablingAndEnablingRestartsTheCountdown) {
    FakeTimerPort port;
    IntervalTimer timer(port);
    timer.setInterval(7000);
    timer.setEnabled(true);
    timer.setEnabled(true);
    EXPECT_EQ(port.starts, 1) << "enabling an enabled timer changes nothing";
    timer.setEnabled(false);
    timer.setEnabled(true);
    EXPECT_EQ(port.starts, 2);
}

}  // namespace
}  // namespace ombrix
