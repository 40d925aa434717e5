// Keys and clicks as show events: what Tab does with the bar up or hidden, and which
// left-button releases are clicks.

#include <gtest/gtest.h>

#include <vector>

#include "input_rules.h"
#include "user_texts.h"

namespace ombrix {
namespace {

// While the bar is hidden, Tab has no target and stays a character key. While it is shown, Tab
// runs kPrev, the leftmost button, and backward Tab runs kExit, the rightmost. A disabled pause
// leaves the forward target as it was.
TEST(TabRule, RunsTheFirstEnabledButtonFromEitherEndWhileTheBarIsUp) {
    struct Case {
        const char* label;
        bool barShown;
        bool pauseEnabled;
        bool backwards;
        std::optional<BarAction> target;
    };
    const Case cases[] = {
        {"hidden: a character key", false, true, false, std::nullopt},
        {"hidden, backwards: a character key", false, true, true, std::nullopt},
        {"shown: the leftmost", true, true, false, BarAction::kPrev},
        {"shown, backwards: the rightmost", true, true, true, BarAction::kExit},
        {"shown, pause disabled", true, false, false, BarAction::kPrev},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BarModel bar;
        bar.setShown(c.barShown);
        bar.setPause(kCaptionRunning, c.pauseEnabled);
        EXPECT_EQ(tabTarget(bar, c.backwards), c.target);
    }
}

// A release counts as a click only inside and when no double-click came since the last release.
// The next release clears that mark whether inside or outside, so the release after it is a click
// again.
TEST(ClickRule, TheReleaseEndingADoubleClickIsNoClick) {
    enum Event { kRelease, kReleaseOutside, kDoubleClick };
    struct Case {
        const char* label;
        std::vector<Event> events;
        std::vector<bool> clicks;  // one per release, in order
    };
    const Case cases[] = {
        {"a click", {kRelease}, {true}},
        {"released outside", {kReleaseOutside}, {false}},
        {"a double-click counts once", {kRelease, kDoubleClick, kRelease}, {true, false}},
        {"the next click after it counts", {kRelease, kDoubleClick, kRelease, kRelease}, {true, false, true}},
        {"a double-click released outside", {kDoubleClick, kReleaseOutside, kRelease}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ClickRule rule;
        std::vector<bool> clicks;
        for (const Event event : c.events) {
            // A double-click adds no entry and each release adds one, so clicks lines up with the
            // case's list.
            if (event == kDoubleClick) rule.doubleClicked();
            else clicks.push_back(rule.released(event == kRelease));
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
}  // namespace ombrix
