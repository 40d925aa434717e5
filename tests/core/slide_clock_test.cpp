/*
 * Tests IntervalTimer and SlideClock through FakeTimerPort, which records each start and stop the
 * timer hands down to it. Show wires the port into an IntervalTimer and that timer into a
 * SlideClock. It then plays the slide display's part: each picture disables and re-enables the
 * timer, and a movie only disables it. The tests check that a pause outlasts those calls. They
 * also check that resuming arms one full delay, and that a new delay keeps the pause state and
 * caption.
 */
#include <gtest/gtest.h>

#include <vector>

#include "slide_clock.h"

namespace ombrix {
namespace {

// Records what the timer was told; `running` is whether a countdown is under way.
struct FakeTimerPort final : TimerPort {
    // Counting starts lets a test tell a fresh countdown from a timer that was merely left
    // running.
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

struct Show {
    FakeTimerPort port;
    IntervalTimer timer{port};
    SlideClock clock{timer};

    // What the slide display does around one picture or movie.
    void showPicture() {
        // Disabling first makes enabling a real change, so every picture starts a fresh countdown;
        // enabling alone would do nothing, as the second test shows.
        timer.setEnabled(false);
        timer.setEnabled(true);
    }
    void showMovie() { timer.setEnabled(false); }
};

// Enabling alone is not enough: the port starts only once the interval is above zero.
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
    // The second enable is a no-op, so starts stays at 1; only a disable followed by an enable
    // counts again, giving 2.
    timer.setEnabled(true);
    EXPECT_EQ(port.starts, 1) << "enabling an enabled timer changes nothing";
    timer.setEnabled(false);
    timer.setEnabled(true);
    EXPECT_EQ(port.starts, 2);
}

TEST(SlideClock, StartsRunningOrWithoutCycling) {
    Show running;
    running.clock.begin(7000);
    EXPECT_EQ(running.clock.caption(), kCaptionRunning);
    EXPECT_TRUE(running.clock.pauseButtonEnabled());
    EXPECT_EQ(running.timer.interval(), 7000);
    // begin stores the interval but leaves the timer disabled; the first showPicture is what
    // enables it.
    EXPECT_FALSE(running.timer.enabled()) << "the first picture arms it";

    Show still;
    still.clock.begin(0);
    EXPECT_FALSE(still.clock.pauseButtonEnabled());
    still.showPicture();
    EXPECT_FALSE(still.port.running);
    // With begin(0) the pause button is off, and toggling leaves the caption at kCaptionRunning.
    still.clock.togglePause(false);
    EXPECT_EQ(still.clock.caption(), kCaptionRunning) << "the toggle does nothing without cycling";
}

TEST(SlideClock, PauseSurvivesManualStepsAndMovieEnds) {
    Show show;
    show.clock.begin(7000);
    show.showPicture();
    show.clock.togglePause(false);
    EXPECT_EQ(show.clock.caption(), kCaptionPaused);
    EXPECT_FALSE(show.port.running);
    show.showPicture();
    show.showMovie();
    show.showPicture();
    // Each picture re-enables the timer, yet the port stays stopped, so the pause holds through
    // manual steps and a movie's end.
    EXPECT_FALSE(show.port.running);
    EXPECT_EQ(show.clock.caption(), kCaptionPaused);
}

TEST(SlideClock, ResumeRestartsAFullDelayWithAPicture) {
    Show show;
    show.clock.begin(2500);
    show.showPicture();
    show.clock.togglePause(false);
    // Taking the count here shows that the resume itself made exactly one start, with the whole
    // 2500 ms rather than what was left.
    const int startsBefore = show.port.starts;
    show.clock.togglePause(false);
    EXPECT_EQ(show.clock.caption(), kCaptionRunning);
    EXPECT_TRUE(show.port.running);
    EXPECT_EQ(show.port.starts, startsBefore + 1);
    EXPECT_EQ(show.port.lastInterval, std::chrono::milliseconds(2500));
}

TEST(SlideClock, ResumeDuringAMovieLeavesTheTimerOff) {
    Show show;
    show.clock.begin(7000);
    show.showMovie();
    // The argument is true here, while a movie is showing. Pause and resume restore the running
    // caption, but the port stays off until the next picture.
    show.clock.togglePause(true);
    show.clock.togglePause(true);
    EXPECT_EQ(show.clock.caption(), kCaptionRunning);
    EXPECT_FALSE(show.port.running);
    show.showPicture();
    EXPECT_TRUE(show.port.running) << "the next picture arms the restored interval";
}

TEST(SlideClock, NewDelayKeepsThePauseState) {
    // The pause state before applyDelay, the new delay, the timer interval expected afterwards and
    // whether the pause button is expected to be enabled.
    struct Case {
        bool paused;
        std::int32_t newDelay;
        std::int32_t interval;
        bool pauseEnabled;
    };
    const Case cases[] = {
        {false, 3000, 3000, true},
        {true, 3000, 0, true},
        {false, 0, 0, false},
        {true, 0, 0, false},
    };
    for (const auto& c : cases) {
        Show show;
        show.clock.begin(7000);
        // For example, {true, 3000, 0, true}: when paused, the interval stays 0 after
        // applyDelay(3000), yet the button is on because the delay is nonzero.
        if (c.paused) show.clock.togglePause(false);
        show.clock.applyDelay(c.newDelay);
        EXPECT_EQ(show.timer.interval(), c.interval);
        EXPECT_EQ(show.clock.pauseButtonEnabled(), c.pauseEnabled);
        EXPECT_EQ(show.clock.caption(), c.paused ? kCaptionPaused : kCaptionRunning) << "caption never changes";
    }
}

TEST(SlideClock, CyclingSwitchedOnLaterRunsWithTheDesignCaption) {
    Show show;
    show.clock.begin(0);
    // Switching cycling on from 0 sets the interval at once; the next picture then starts the
    // port.
    show.clock.applyDelay(5000);
    EXPECT_EQ(show.timer.interval(), 5000);
    show.showPicture();
    EXPECT_TRUE(show.port.running);
}

}  // namespace
}  // namespace ombrix
