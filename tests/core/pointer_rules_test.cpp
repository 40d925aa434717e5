/*
 * Tests the pointer rules: WithinAPixel's inclusive threshold, and PointerTracker's answers to
 * sequences of move reports from window, picture, movie, bar and button sources. play() feeds
 * reports in order, checks each answer against its expected MoveEffect and names the report's
 * index on failure. A later expectation therefore depends on what earlier reports stored.
 */
#include <gtest/gtest.h>

#include "pointer_rules.h"

namespace ombrix {
namespace {

// The threshold is the mean of the two factors, inclusive: (15 + 15) / 2 = 15 takes 115 but not
// 116 from 100, and (10 + 14) / 2 = 12 takes 12 but not 13. The extreme ints must come out far
// apart rather than wrap.
TEST(WithinAPixel, ThresholdIsTheMeanFactorInclusive) {
    EXPECT_TRUE(WithinAPixel(100, 115, 15, 15));
    EXPECT_TRUE(WithinAPixel(115, 100, 15, 15));
    EXPECT_FALSE(WithinAPixel(100, 116, 15, 15));
    EXPECT_TRUE(WithinAPixel(0, 12, 10, 14));
    EXPECT_FALSE(WithinAPixel(0, 13, 10, 14));
    EXPECT_FALSE(WithinAPixel(INT32_MIN, INT32_MAX, 15, 15)) << "no overflow";
}

struct Report {
    MoveSource source;
    float x;
    float y;
    bool busy;
    MoveEffect expected;
};

void play(PointerTracker& tracker, std::initializer_list<Report> reports) {
    int step = 0;
    for (const auto& r : reports) {
        EXPECT_EQ(tracker.report(r.source, r.x, r.y, r.busy), r.expected) << "report " << step;
        ++step;
    }
}

// The first report at 3000 is recorded silently, and 3015 lies within 15 on both axes. 3045 is at
// least 30 away from either earlier point, so it reveals and becomes lastX.
TEST(PointerTracker, FirstWindowReportOnlyRecords) {
    PointerTracker tracker(15, 15);
    play(tracker, {{MoveSource::kWindow, 3000, 3000, false, MoveEffect::kNone},
                   {MoveSource::kWindow, 3015, 3015, false, MoveEffect::kNone},
                   {MoveSource::kWindow, 3045, 3015, false, MoveEffect::kReveal}});
    EXPECT_TRUE(tracker.pointerKnown());
    EXPECT_EQ(tracker.lastX(), 3045);
}

TEST(PointerTracker, JitterInBothDirectionsIsIgnoredAMoveInOneIsTaken) {
    PointerTracker tracker(15, 15);
    play(tracker, {{MoveSource::kWindow, 1000, 1000, false, MoveEffect::kNone},
                   {MoveSource::kWindow, 1015, 985, false, MoveEffect::kNone},
                   {MoveSource::kWindow, 1000, 1030, false, MoveEffect::kReveal}});
}

TEST(PointerTracker, PictureAndMovieCompareWithTheOriginUntilSomethingIsStored) {
    PointerTracker near(15, 15);
    play(near, {{MoveSource::kPicture, 10, 10, false, MoveEffect::kNone}});
    PointerTracker far(15, 15);
    play(far, {{MoveSource::kMovie, 600, 10, false, MoveEffect::kReveal}});
    EXPECT_FALSE(far.pointerKnown()) << "only the window sets it";
}

// While busy, picture and movie reports are dropped even 5000 from the origin, and so is a window
// report after the first one, yet bar and button reports keep their effects.
TEST(PointerTracker, BusyDropsPictureAndMovieReportsButNotTheFirstWindowRecord) {
    PointerTracker tracker(15, 15);
    play(tracker, {{MoveSource::kPicture, 5000, 5000, true, MoveEffect::kNone},
                   {MoveSource::kMovie, 5000, 5000, true, MoveEffect::kNone},
                   {MoveSource::kWindow, 7000, 7000, true, MoveEffect::kNone}});
    EXPECT_TRUE(tracker.pointerKnown());
    EXPECT_EQ(tracker.lastX(), 7000);
    play(tracker, {{MoveSource::kWindow, 8000, 8000, true, MoveEffect::kNone},
                   {MoveSource::kBar, 8000, 8000, true, MoveEffect::kReveal},
                   {MoveSource::kButton, 100, 100, true, MoveEffect::kRestartCountdown}});
}

TEST(PointerTracker, BarAndButtonsStoreWithoutTests) {
    PointerTracker tracker(15, 15);
    play(tracker, {{MoveSource::kBar, 0, 0, false, MoveEffect::kReveal},
                   {MoveSource::kBar, 0, 0, false, MoveEffect::kReveal},
                   {MoveSource::kButton, 360.5F, 12.5F, false, MoveEffect::kRestartCountdown}});
    EXPECT_EQ(tracker.lastX(), 360) << "half to even";
    EXPECT_EQ(tracker.lastY(), 12);
}

}  // namespace
}  // namespace ombrix
