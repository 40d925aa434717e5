// The show engine's slide timer: automatic steps, the pause toggle and the Options action,
// driven through the stand-in stage.

#include <gtest/gtest.h>

#include "stand_in_stage.h"

namespace ombrix::test {
namespace {

TEST(ShowEngineTimer, TheSlideTimerStepsAndCountsAgainFromTheNextPicture) {
    Show show(kThreePictures, {{"Delay", "4000"}});
    show.start();
    // The count before the fire, so the step's restart of the timer for the next picture shows as
    // exactly one more start.
    const int starts = show.port.starts;
    show.engine.slideTimerFired();
    EXPECT_EQ(show.engine.lngCurrent(), 2);
    EXPECT_EQ(show.port.starts, starts + 1);
    EXPECT_TRUE(show.port.running);
}

// Delay 7000 starts running with the pause button enabled; Delay 0 disables the button, never arms
// the timer and makes the toggle inert.
TEST(ShowEnginePause, StartsRunningOrWithoutCycling) {
    Show running(kThreePictures, {{"Delay", "7000"}});
    running.start();
    EXPECT_EQ(running.stage.pauseCaption, kCaptionRunning);
    EXPECT_TRUE(running.stage.pauseEnabled);
    EXPECT_EQ(running.engine.tmrPicDelay().interval(), 7000);

    Show still(kThreePictures, {{"Delay", "0"}});
    still.start();
    EXPECT_FALSE(still.stage.pauseEnabled);
    EXPECT_FALSE(still.port.running) << "no automatic step";
    still.engine.TogglePause();
    EXPECT_EQ(still.stage.pauseCaption, kCaptionRunning) << "the toggle does nothing without cycling";
    EXPECT_FALSE(still.port.running);
}

// Pause holds through two manual steps onto c.mpg, its size report and its end, which still steps
// to entry 4, d.jpg.
TEST(ShowEnginePause, PauseSurvivesManualStepsAndMovieEnds) {
    Show show({"a.jpg", "b.jpg", "c.mpg", "d.jpg"});
    show.start();
    show.engine.TogglePause();
    EXPECT_EQ(show.stage.pauseCaption, kCaptionPaused);
    EXPECT_FALSE(show.port.running);
    show.engine.Next();
    show.engine.Next();
    show.movieSized();
    show.engine.movieEnded();
    EXPECT_EQ(show.engine.lngCurrent(), 4) << "the movie's end still steps";
    EXPECT_FALSE(show.port.running);
    // The slide clock's own caption stays paused as well, not only the button's.
    EXPECT_EQ(show.engine.slideClock().caption(), kCaptionPaused);
}

TEST(ShowEnginePause, ResumeRestartsAFullDelayWithAPicture) {
    Show show(kThreePictures, {{"Delay", "2500"}});
    show.start();
    show.engine.TogglePause();
    // Taken after pausing, so resuming must add exactly one start, at the full 2500 ms and not at
    // what was left.
    const int startsBefore = show.port.starts;
    show.engine.TogglePause();
    EXPECT_EQ(show.stage.pauseCaption, kCaptionRunning);
    EXPECT_TRUE(show.port.running);
    EXPECT_EQ(show.port.starts, startsBefore + 1);
    EXPECT_EQ(show.port.lastInterval, std::chrono::milliseconds(2500));
}

// Resuming while a movie plays restores the running caption but arms nothing; the picture after
// the movie's end arms the timer.
TEST(ShowEnginePause, ResumeDuringAMovieLeavesTheTimerOff) {
    Show show({"a.mpg", "b.jpg"});
    show.start();
    show.movieSized();
    show.engine.TogglePause();
    show.engine.TogglePause();
    EXPECT_EQ(show.stage.pauseCaption, kCaptionRunning);
    EXPECT_FALSE(show.port.running);
    show.engine.movieEnded();
    EXPECT_TRUE(show.port.running) << "the next picture arms the restored interval";
}

TEST(ShowEngineOptions, TimersStopForTheDialogAndTheEntryIsShownAgain) {
    struct Case {
        const char* label;
        std::vector<std::string> names;
        bool paused;
        bool slideTimerArmed;
    };
    // The slide timer is armed again after the dialog only for a running picture; a movie or a
    // paused show leaves it off.
    const Case cases[] = {
        {"picture, running", {"a.jpg", "b.jpg"}, false, true},
        {"picture, paused", {"a.jpg", "b.jpg"}, true, false},
        {"movie, running", {"a.mpg", "b.jpg"}, false, false},
        {"movie, paused", {"a.mpg", "b.jpg"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(c.names, {{"Delay", "3000"}});
        show.start();
        // Starts the movie in the movie cases, so the dialog interrupts a playing movie.
        show.movieSized();
        if (c.paused) show.engine.TogglePause();
        // Started by hand so the dialog has a running bar countdown to stop.
        show.barPort.start(kBarHideDelay);
        bool timersOffDuringDialog = false;
        show.stage.duringOptions = [&] {
            // Checked inside the dialog, since both timers may be running again once OptionsAction
            // returns.
            timersOffDuringDialog = !show.port.running && !show.barPort.running;
            show.store.save("BackColor", "16711680");
        };
        const std::size_t mark = show.stage.log.size();
        show.engine.OptionsAction();
        EXPECT_TRUE(timersOffDuringDialog);
        const auto after = show.stage.since(mark);
        EXPECT_NE(std::find(after.begin(), after.end(), "back 16711680"), after.end());
        EXPECT_NE(std::find(after.begin(), after.end(), "clear"), after.end()) << "the entry is shown again";
        EXPECT_EQ(show.port.running, c.slideTimerArmed);
        EXPECT_TRUE(show.barPort.running) << "the bar hides 1.5 s later";
        EXPECT_EQ(show.engine.lngCurrent(), 1);
        // For the movie cases, the reshown movie's size report must not arm the slide timer
        // either.
        show.movieSized();
        EXPECT_EQ(show.port.running, c.slideTimerArmed) << "the movie's start arms nothing either";
    }
}

TEST(ShowEngineOptions, NewDelayKeepsThePauseState) {
    struct Case {
        const char* label;
        bool paused;
        const char* newDelay;
        std::int32_t interval;
        bool pauseEnabled;
    };
    // A new Delay takes effect only while running; paused, the interval reads 0 but the button
    // stays enabled, and Delay 0 disables it; the caption never changes.
    const Case cases[] = {
        {"running, new delay", false, "3000", 3000, true},
        {"paused, new delay", true, "3000", 0, true},
        {"running, cycling off", false, "0", 0, false},
        {"paused, cycling off", true, "0", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(kThreePictures, {{"Delay", "7000"}});
        show.start();
        if (c.paused) show.engine.TogglePause();
        show.stage.duringOptions = [&] { show.store.save("Delay", c.newDelay); };
        show.engine.OptionsAction();
        // interval() reads 0 whenever the timer is not meant to run, so the paused case shows 0
        // despite its 3000 ms delay.
        EXPECT_EQ(show.engine.tmrPicDelay().interval(), c.interval);
        EXPECT_EQ(show.port.running, c.interval != 0);
        EXPECT_EQ(show.stage.pauseEnabled, c.pauseEnabled);
        EXPECT_EQ(show.stage.pauseCaption, c.paused ? kCaptionPaused : kCaptionRunning) << "caption never changes";
    }
}

TEST(ShowEngineOptions, CyclingSwitchedOnLaterRunsWithTheDesignCaption) {
    Show show(kThreePictures, {{"Delay", "0"}});
    show.start();
    show.stage.duringOptions = [&] { show.store.save("Delay", "5000"); };
    // Switching cycling on from the dialog enables the button with the running caption and arms
    // the timer at the new 5000 ms.
    show.engine.OptionsAction();
    EXPECT_EQ(show.stage.pauseCaption, kCaptionRunning);
    EXPECT_TRUE(show.stage.pauseEnabled);
    EXPECT_TRUE(show.port.running);
    EXPECT_EQ(show.port.lastInterval, std::chrono::milliseconds(5000));
}

TEST(ShowEngineOptions, AShowEndedWhileTheDialogWasOpenTakesNoFurtherStep) {
    Show show({"a.mpg"}, {{"Loop", "0"}});
    show.start();
    show.movieSized();
    // With Loop 0, the single movie's end, delivered while the dialog is open, ends the show.
    show.stage.duringOptions = [&] { show.engine.movieEnded(); };
    show.engine.OptionsAction();
    EXPECT_EQ(show.engine.exitCode(), 0);
    EXPECT_EQ(show.stage.log.back(), "ended 0");
    // After the dialog, OptionsAction must neither show the entry again nor restart the bar
    // countdown, so "ended 0" stays the last line.
    EXPECT_FALSE(show.barPort.running);
}

}  // namespace
}  // namespace ombrix::test
