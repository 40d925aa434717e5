/*
 * Drives an IntervalTimer against a FakeTimerPort and reads the port's running flag and start
 * count. It expects the port to run only while the timer is enabled with a positive interval, and
 * to be started again only by a real change from off to on.
 */
#include <gtest/gtest.h>

#include "fake_timer_port.h"
#include "interval_timer.h"

namespace ombrix::test {
namespace {

TEST(IntervalTimer, FiresOnlyWhenEnabledWithAPositiveInterval) {
    FakeTimerPort port;
    IntervalTimer timer(port);
    // This enables the timer before any interval is set, so the default interval of 0 must keep
    // the port stopped.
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
}  // namespace ombrix::test
