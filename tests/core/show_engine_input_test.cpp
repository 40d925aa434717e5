// The engine's input events: Tab with the bar up or hidden, double-clicks, the bar's actions,
// its hide countdown and what puts it off, and the platform's folder separator in what the show
// reports.

#include <gtest/gtest.h>

#include "stand_in_stage.h"
#include "user_texts.h"

namespace ombrix::test {
namespace {

// Reveals the bar: the window's first report only records, a later one far away reveals.
void revealBar(Show& show) {
    // The later report in revealBar is 4500 away on each axis, far beyond the 10-unit move that
    // the last case of TheBarStaysWhileThePointerMovesOverIt treats as no movement.
    show.engine.pointerMoved(MoveSource::kWindow, 1500, 1500);
    show.engine.pointerMoved(MoveSource::kWindow, 6000, 6000);
}

// With the bar hidden, Tab and Shift+Tab each act as a character key and step forward; with it
// shown, Tab runs the Prev button and Shift+Tab the Exit button.
TEST(ShowEngineInput, TabRunsABarButtonWhileTheBarIsUpAndStepsOtherwise) {
    struct Case {
        const char* label;
        bool barShown;
        bool backwards;
        std::int32_t shows;  // 0: the show ends
    };
    // With the default settings, Prev on entry 1 of three wraps to entry 3.
    const Case cases[] = {
        {"hidden: Tab is a character key", false, false, 2},
        {"hidden: Shift+Tab too", false, true, 2},
        {"shown: Prev, wrapping to the last", true, false, 3},
        {"shown, Shift+Tab: Exit", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(kThreePictures);
        show.start();
        if (c.barShown) revealBar(show);
        // Guards the premise: if revealBar failed, the Tab result would test the wrong branch.
        ASSERT_EQ(show.engine.bar().shown(), c.barShown);
        show.engine.tabPressed(c.backwards);
        EXPECT_EQ(show.ended(), c.shows == 0);
        if (c.shows != 0) {
            EXPECT_EQ(show.engine.lngCurrent(), c.shows);
        }
    }
}

TEST(ShowEngineInput, EachBarActionDoesWhatItsButtonSays) {
    struct Case {
        BarAction action;
        std::int32_t shows;  // 0: the show ends
        bool paused;
        int dialogs;
    };
    // From entry 1 of three, Prev wraps to 3 and Next goes to 2; only Pause changes the caption
    // and only Options logs a dialog.
    const Case cases[] = {
        {BarAction::kPrev, 3, false, 0}, {BarAction::kPause, 1, true, 0}, {BarAction::kNext, 2, false, 0},
        {BarAction::kOptions, 1, false, 1}, {BarAction::kExit, 0, false, 0},
    };
    for (const auto& c : cases) {
        // barCaption of the action labels each case's trace.
        SCOPED_TRACE(std::string(barCaption(c.action)));
        Show show(kThreePictures);
        show.start();
        show.engine.runBarAction(c.action);
        EXPECT_EQ(show.ended(), c.shows == 0);
        if (c.shows != 0) {
            EXPECT_EQ(show.engine.lngCurrent(), c.shows);
        }
        EXPECT_EQ(show.engine.bar().caption(BarAction::kPause), c.paused ? kCaptionPaused : kCaptionRunning);
        EXPECT_EQ(show.stage.count("options"), c.dialogs);
    }
}

// The release that follows doubleClicked is not taken as a click, so release, double-click,
// release steps only once, from 1 to 2.
TEST(ShowEngineInput, ADoubleClickStepsOnce) {
    Show show(kThreePictures);
    show.start();
    show.engine.buttonReleased(true);
    show.engine.doubleClicked();
    show.engine.buttonReleased(true);
    EXPECT_EQ(show.engine.lngCurrent(), 2);
    // false reports a release off the window, which never steps; the next release on it steps from
    // 2 to 3.
    show.engine.buttonReleased(false);
    EXPECT_EQ(show.engine.lngCurrent(), 2) << "released off the window";
    show.engine.buttonReleased(true);
    EXPECT_EQ(show.engine.lngCurrent(), 3);
}

TEST(ShowEngineInput, TheBarHidesAfterItsDelayAndTabStepsAgain) {
    Show show(kThreePictures);
    show.start();
    // Revealing the bar arms barPort with kBarHideDelay.
    revealBar(show);
    EXPECT_TRUE(show.barPort.running);
    EXPECT_EQ(show.barPort.lastInterval, kBarHideDelay);
    // The countdown's end hides the bar and stops its port, after which Tab is a plain step again,
    // from 1 to 2.
    show.engine.barCountdownEnded();
    EXPECT_FALSE(show.engine.bar().shown());
    EXPECT_FALSE(show.barPort.running);
    show.engine.tabPressed(false);
    EXPECT_EQ(show.engine.lngCurrent(), 2);
}

// A move that shows the user is still there starts the bar's hide delay again, in full.
TEST(ShowEngineInput, TheBarStaysWhileThePointerMovesOverIt) {
    struct Case {
        const char* label;
        MoveSource source;
        float x;
        float y;
        bool putsOffHiding;
    };
    // Moves over a button or the bar count wherever they land; a window move counts only if it
    // leaves the last reported point, here (6000, 6000), by more than the 10-unit shift of the
    // last case.
    const Case cases[] = {
        {"over a button", MoveSource::kButton, 300, 100, true},
        {"over the bar between its buttons", MoveSource::kBar, 300, 100, true},
        {"across the picture", MoveSource::kWindow, 9000, 3000, true},
        {"within a pixel of where it was", MoveSource::kWindow, 6010, 6000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Show show(kThreePictures);
        show.start();
        revealBar(show);
        // Counted just before the move, so the check isolates whether this one move restarted the
        // countdown.
        const int starts = show.barPort.starts;
        show.engine.pointerMoved(c.source, c.x, c.y);
        EXPECT_EQ(show.barPort.starts, starts + (c.putsOffHiding ? 1 : 0));
        // Either way the bar stays up with its countdown at the full kBarHideDelay.
        EXPECT_TRUE(show.barPort.running);
        EXPECT_EQ(show.barPort.lastInterval, kBarHideDelay);
        EXPECT_TRUE(show.engine.bar().shown());
    }
}

// The folder the show names in its reports carries the separator the front end states.
TEST(ShowEngineInput, ReportsNameTheFolderWithThePlatformsSeparator) {
    struct Case {
        const char* label;
        FolderSeparators separators;
        const char* chosen;
        const char* named;
    };
    // The separator is appended only when the chosen folder lacks it, so a Windows folder given
    // with its trailing backslash is not doubled.
    const Case cases[] = {
        {"posix", kPosixSeparators, "no-such-folder", "no-such-folder/"},
        {"windows", kWindowsSeparators, "no-such\\folder", "no-such\\folder\\"},
        {"windows, given with its separator", kWindowsSeparators, "no-such\\folder\\", "no-such\\folder\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // No names and no folder on the command line: Load("") asks the stage for a folder, finds
        // no pictures in the chosen one and ends with kExitNoPictures.
        Show show({}, {}, c.separators);
        show.stage.chosenFolder = c.chosen;
        show.engine.Load("");
        EXPECT_EQ(show.engine.exitCode(), kExitNoPictures);
        EXPECT_EQ(show.stage.noPicturesFolder, c.named);
    }
}

}  // namespace
}  // namespace ombrix::test
