/*
 * Checks chosenMonitor, which maps a monitor setting to an index from the monitor count, the
 * primary's index and the monitor under the pointer, if known. The table expects 0 to pick the
 * primary, -1 the pointer's monitor, and n from 1 to the count the nth in system order. Any other
 * setting, or an unknown or vanished pointer monitor, falls back to the primary, or to index 0
 * when the primary index is itself out of range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "monitor_choice.h"

namespace ombrix {
namespace {

TEST(MonitorChoice, EachSettingTakesItsMonitorAndAnythingElseThePrimary) {
    struct Case {
        std::int32_t setting;
        std::size_t count;
        std::size_t primary;
        std::optional<std::size_t> underPointer;
        std::size_t expected;
        const char* what;
    };
    // With no monitor known, the expected answer is still index 0.
    const Case cases[] = {
        {0, 2, 1, 0, 1, "0: the primary, wherever it is in the order"},
        {-1, 3, 0, 2, 2, "-1: the one under the pointer"},
        {-1, 2, 1, std::nullopt, 1, "-1 where the pointer is not known: the primary"},
        {-1, 2, 0, 5, 0, "-1 with a pointer monitor that is gone: the primary"},
        {1, 2, 1, 0, 0, "1: the first in the system's order"},
        {2, 2, 0, 0, 1, "2 of 2"},
        {3, 2, 1, 0, 1, "a monitor that is not there: the primary"},
        {-2, 2, 1, 0, 1, "below -1: the primary"},
        {std::numeric_limits<std::int32_t>::max(), 2, 1, 0, 1, "far past the count: the primary"},
        {1, 1, 0, 0, 0, "one monitor"},
        {2, 0, 0, std::nullopt, 0, "no monitor known"},
        {0, 2, 7, 0, 0, "a primary index out of range: the first"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosenMonitor(c.setting, c.count, c.primary, c.underPointer), c.expected) << c.what;
}

}  // namespace
}  // namespace ombrix
