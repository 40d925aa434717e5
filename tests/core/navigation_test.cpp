/*
 * Checks stepNext and stepPrev, which take a 1-based position and a count and return the new
 * position, or nothing when the show should end. The Loop setting arrives through a LoopReader
 * callback. The test records whether it was called and expects it to be read only when a step
 * would pass either end.
 */
#include <gtest/gtest.h>

#include "navigation.h"

namespace ombrix {
namespace {

struct Step {
    const char* what;
    bool forward;
    std::int32_t current;
    std::int32_t count;
    std::int32_t loop;
    std::optional<std::int32_t> expected;
    bool readsLoop;
};

TEST(Navigation, StepsWrapsOrEnds) {
    // Any non-zero Loop, including -1 and 5, wraps. Loop 0 ends the show, even with a single
    // entry.
    const Step steps[] = {
        {"next in the middle", true, 2, 5, 0, 3, false},
        {"next onto the last", true, 4, 5, 0, 5, false},
        {"next past the last, Loop 1", true, 5, 5, 1, 1, true},
        {"next past the last, Loop 0", true, 5, 5, 0, std::nullopt, true},
        {"next past the last, Loop 5", true, 5, 5, 5, 1, true},
        {"next past the last, Loop -1", true, 5, 5, -1, 1, true},
        {"prev in the middle", false, 3, 5, 0, 2, false},
        {"prev before the first, Loop 1", false, 1, 5, 1, 5, true},
        {"prev before the first, Loop 0", false, 1, 5, 0, std::nullopt, true},
        {"one entry, next, Loop 1", true, 1, 1, 1, 1, true},
        {"one entry, prev, Loop 1", false, 1, 1, 1, 1, true},
        {"one entry, next, Loop 0", true, 1, 1, 0, std::nullopt, true},
    };
    for (const auto& s : steps) {
        bool read = false;
        const LoopReader loop = [&] {
            read = true;
            return s.loop;
        };
        const auto got = s.forward ? stepNext(s.current, s.count, loop) : stepPrev(s.current, s.count, loop);
        EXPECT_EQ(got, s.expected) << s.what;
        EXPECT_EQ(read, s.readsLoop) << s.what << ": Loop is read only at an end";
    }
}

}  // namespace
}  // namespace ombrix
