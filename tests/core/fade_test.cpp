/*
 * Pins fadeLength, which clamps the stored 32-bit setting to 0 through 2000 milliseconds, with
 * zero or below meaning no fade. Also pins fadeShare, the new picture's share of the blend, taken
 * as elapsed over length and kept within 0 and 1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "fade.h"

namespace ombrix {
namespace {

using std::chrono::milliseconds;

TEST(Fade, TheStoredLengthIsACutAtZeroOrBelowAndAtMostTwoSeconds) {
    struct Case {
        std::int32_t setting;
        milliseconds expected;
    };
    const Case cases[] = {
        {0, milliseconds(0)},       {-1, milliseconds(0)},    {std::numeric_limits<std::int32_t>::min(), milliseconds(0)},
        {1, milliseconds(1)},       {750, milliseconds(750)}, {2000, milliseconds(2000)},
        {2001, milliseconds(2000)}, {std::numeric_limits<std::int32_t>::max(), milliseconds(2000)},
    };
    for (const Case& c : cases) EXPECT_EQ(fadeLength(c.setting), c.expected) << c.setting;
}

TEST(Fade, TheNewPicturesShareGrowsFromNoneToAllOverTheLength) {
    struct Case {
        milliseconds elapsed;
        milliseconds length;
        double expected;
    };
    // 250 of 1000 gives 0.25. Elapsed past the length stays 1, negative elapsed stays 0, and a
    // zero length counts as already finished.
    const Case cases[] = {
        {milliseconds(0), milliseconds(1000), 0.0},    {milliseconds(250), milliseconds(1000), 0.25},
        {milliseconds(1000), milliseconds(1000), 1.0}, {milliseconds(5000), milliseconds(1000), 1.0},
        {milliseconds(-5), milliseconds(1000), 0.0},   {milliseconds(0), milliseconds(0), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fadeShare(c.elapsed, c.length), c.expected) << c.elapsed.count() << " of " << c.length.count();
}

}  // namespace
}  // namespace ombrix
