// The engine while a picture decodes off the window's thread: the show answers every event,
// the delay counts only from the moment the picture is on screen, and a late answer about a
// load is taken only while that load is the entry on show.

#include <gtest/gtest.h>

#include "stand_in_stage.h"
#include "user_texts.h"

namespace ombrix::test {
namespace {

// A Show whose stage decodes in the background, so start() leaves the engine in kPictureLoading
// until the test itself calls pictureLoaded or pictureFailed.
struct BackgroundShow : Show {
    explicit BackgroundShow(const std::vector<std::string>& names, const std::map<std::string, std::string>& settings = {})
        : Show(names, settings) {
        // Set in the constructor, before any start(), so that even the first entry's load takes
        // the background path.
        stage.decodeInBackground = true;
    }
};

TEST(ShowEngineBackgroundLoad, TheShowWaitsForThePictureWithoutWaitingOnIt) {
    BackgroundShow show(kThreePictures, {{"Delay", "2000"}});
    show.start();
    EXPECT_EQ(show.engine.onShow(), OnShow::kPictureLoading);
    EXPECT_FALSE(show.port.running) << "the delay counts from the picture on screen";
    EXPECT_EQ(show.stage.count("prepare b.jpg"), 0) << "nothing is prepared ahead before the entry is shown";
    EXPECT_FALSE(show.engine.blnBusy()) << "the pointer answers during the decode";

    // The first window report only records (1500, 1500); the second, 4500 away on each axis,
    // counts as movement and shows the bar.
    show.engine.pointerMoved(MoveSource::kWindow, 1500, 1500);
    show.engine.pointerMoved(MoveSource::kWindow, 6000, 6000);
    EXPECT_EQ(show.stage.count("bar on"), 1);

    // Completing the load puts the picture on screen, arms the slide timer and only then prepares
    // b.jpg ahead, so the prepare is the last log line.
    show.engine.pictureLoaded();
    EXPECT_EQ(show.engine.onShow(), OnShow::kPicture);
    EXPECT_TRUE(show.port.running);
    EXPECT_EQ(show.stage.log.back(), "prepare b.jpg");

    // The log size after the real load; the repeated pictureLoaded and the late pictureFailed
    // below must add no line, since no load is in progress any more.
    const std::size_t mark = show.stage.log.size();
    show.engine.pictureLoaded();
    show.engine.pictureFailed(AppError(ErrorNumber::kInvalidPicture, "late"));
    EXPECT_EQ(show.stage.log.size(), mark) << "an answer about no load in progress changes nothing";
    EXPECT_FALSE(show.ended());
}

TEST(ShowEngineBackgroundLoad, EveryEventAnswersWhileThePictureDecodes) {
    struct Case {
        const char* label;
        std::function<void(Show&)> act;
        std::int32_t current;  // the entry on show afterwards
        std::optional<int> exitCode;
    };
    // Each case starts a fresh show with Loop 1 and fires one event while a.jpg decodes: Prev from
    // entry 1 wraps to 3, Next and a click go to 2, and Esc and Exit end with code 0 on entry 1.
    const Case cases[] = {
        {"Esc ends the show", [](Show& s) { s.engine.characterTyped("\x1b"); }, 1, 0},
        {"Exit ends the show", [](Show& s) { s.engine.Exit(); }, 1, 0},
        {"Next leaves the decode", [](Show& s) { s.engine.Next(); }, 2, std::nullopt},
        {"Prev wraps", [](Show& s) { s.engine.Prev(); }, 3, std::nullopt},
        {"a click steps", [](Show& s) { s.engine.buttonReleased(true); }, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BackgroundShow show(kThreePictures, {{"Loop", "1"}});
        show.start();
        c.act(show);
        EXPECT_EQ(show.engine.exitCode(), c.exitCode);
        EXPECT_EQ(show.engine.lngCurrent(), c.current);
        // A step must end by loading the new entry, found at index current - 1, e.g. current 3
        // reads kThreePictures[2].
        if (!c.exitCode) {
            EXPECT_EQ(show.stage.log.back(), "load " + kThreePictures[static_cast<std::size_t>(c.current) - 1]);
        }
    }
}

TEST(ShowEngineBackgroundLoad, APictureThatFailsInTheBackgroundIsSkippedOrReported) {
    struct Case {
        const char* label;
        std::string skipDamaged;
        std::int32_t current;
        std::optional<int> exitCode;
    };
    // SkipDamaged "1" moves on to entry 2 without a report; "0" reports the failure and ends with
    // kExitOnError while entry 1 stays current.
    const Case cases[] = {
        {"skipped to the next", "1", 2, std::nullopt},
        {"reported, the show ends", "0", 1, kExitOnError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BackgroundShow show(kThreePictures, {{"SkipDamaged", c.skipDamaged}});
        show.start();
        show.engine.pictureFailed(AppError(ErrorNumber::kInvalidPicture, "damaged a.jpg"));
        EXPECT_EQ(show.engine.exitCode(), c.exitCode);
        EXPECT_EQ(show.engine.lngCurrent(), c.current);
        // In neither case has a picture reached the screen, so the slide timer is never armed.
        EXPECT_FALSE(show.port.running);
    }
}

TEST(ShowEngineBackgroundLoad, NeitherResumeNorTheOptionsDialogArmTheTimerBeforeThePictureIsOnScreen) {
    BackgroundShow show(kThreePictures, {{"Delay", "2000"}});
    show.start();
    // Pause and resume during the decode: the caption returns to running, but arming waits for the
    // picture.
    show.engine.TogglePause();
    show.engine.TogglePause();
    EXPECT_EQ(show.stage.pauseCaption, kCaptionRunning);
    EXPECT_FALSE(show.port.running) << "resumed during the decode";

    // The reload after the dialog decodes in the background too; the first load ends while the dialog is open.
    show.stage.duringOptions = [&show] {
        // The first load finishes inside the dialog callback; taking it there must not start the
        // slide timer.
        show.engine.pictureLoaded();
        EXPECT_FALSE(show.port.running) << "the slide timer stays off while the dialog is open";
    };
    // OptionsAction runs the callback and then shows the entry again, and with background decoding
    // that reload leaves the engine waiting once more.
    show.engine.OptionsAction();
    EXPECT_FALSE(show.port.running) << "the dialog's reload is still decoding";
    // Only the reload's own completion arms the slide timer.
    show.engine.pictureLoaded();
    EXPECT_TRUE(show.port.running);
}

}  // namespace
}  // namespace ombrix::test
