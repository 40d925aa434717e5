// The bar both front ends draw: where its buttons sit, what they say, the captions' colour
// and which buttons can be pressed.

#include <gtest/gtest.h>

#include "bar_model.h"
#include "user_texts.h"

namespace ombrix {
namespace {

// The expected pixels match a 360-twip pitch and a 375-twip side on each axis. At 12 twips a
// pixel, 360/12 = 30 and 375/12 = 31.25, expected as 31, so each button overlaps the next by one
// pixel, and by two at 192 dpi.
TEST(BarGeometry, ButtonsSitOnTheirPitchOverlapTheirNeighboursAndEndTheBar) {
    struct Case {
        const char* label;
        float twipsPerPixelX;
        float twipsPerPixelY;
        int pitch;
        int side;
        int height;
    };
    const Case cases[] = {
        {"96 dpi", 15, 15, 24, 25, 25},
        {"120 dpi", 12, 12, 30, 31, 31},
        {"192 dpi", 7.5F, 7.5F, 48, 50, 50},
        {"unequal axes", 15, 7.5F, 24, 25, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Width follows the X scale and height the Y scale, as the unequal-axes row shows: 375/15
        // = 25 wide and 375/7.5 = 50 high.
        const BarGeometry bar = barGeometry(c.twipsPerPixelX, c.twipsPerPixelY);
        for (std::size_t i = 0; i < kBarButtonCount; ++i) {
            EXPECT_EQ(bar.buttons[i].x, c.pitch * static_cast<int>(i));
            EXPECT_EQ(bar.buttons[i].y, 0);
            EXPECT_EQ(bar.buttons[i].width, c.side);
            EXPECT_EQ(bar.buttons[i].height, c.height);
        }
        EXPECT_EQ(bar.width, bar.buttons.back().x + c.side) << "the last button ends at the bar's right edge";
        EXPECT_EQ(bar.height, c.height);
    }
}

TEST(BarModel, CaptionsNamesAndEnabledStatesFollowThePauseButton) {
    struct Case {
        BarAction action;
        std::string_view caption;
        std::string_view name;
        std::string_view pausedCaption;
        std::string_view pausedName;
    };
    const Case cases[] = {
        {BarAction::kPrev, "<<", "Previous", "<<", "Previous"},
        {BarAction::kPause, "| |", "Pause", ">", "Resume"},
        {BarAction::kNext, ">>", "Next", ">>", "Next"},
        {BarAction::kOptions, "O", "Options", "O", "Options"},
        {BarAction::kExit, "X", "Exit", "X", "Exit"},
    };
    BarModel running;
    BarModel paused;
    // The first argument sets the pause button's caption; the second, as noCycling shows, sets
    // whether it can be pressed.
    paused.setPause(kCaptionPaused, true);
    BarModel noCycling;
    noCycling.setPause(kCaptionRunning, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(barCaption(c.action), c.caption);
        EXPECT_EQ(running.caption(c.action), c.caption);
        // The pause button's accessible name follows the caption it shows, "| |" as Pause and ">"
        // as Resume; the other buttons keep theirs whatever that caption is.
        EXPECT_EQ(barAccessibleName(c.action, running.caption(BarAction::kPause)), c.name);
        EXPECT_EQ(paused.caption(c.action), c.pausedCaption);
        EXPECT_EQ(barAccessibleName(c.action, paused.caption(BarAction::kPause)), c.pausedName);
        EXPECT_TRUE(running.enabled(c.action));
        // With cycling off, only the pause button is disabled.
        EXPECT_EQ(noCycling.enabled(c.action), c.action != BarAction::kPause);
    }
}

// Black, white or the highlight colour, whichever is most legible on the highlighted-text face.
TEST(BarCaptionColour, IsTheMostContrastingOfBlackWhiteAndTheHighlight) {
    struct Case {
        const char* label;
        Rgb face;
        Rgb highlight;
        Rgb caption;
    };
    // For mid grey, black on 0x808080 gives about 5.32 and white about 3.95 (21/5.32), so black
    // wins; the equal highlight gives 1.
    const Case cases[] = {
        {"white face, navy highlight", 0xFFFFFF, 0x000080, 0x000000},
        {"black face", 0x000000, 0x3399FF, 0xFFFFFF},
        {"dark blue face, yellow highlight", 0x000040, 0xFFFF00, 0xFFFFFF},
        {"mid grey face: black beats white", 0x808080, 0x808080, 0x000000},
        {"alpha bits are ignored", 0xFF000000, 0xFF3399FF, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Masked so that only the RGB bits are compared, whatever the returned top byte holds.
        EXPECT_EQ(barCaptionColour(c.face, c.highlight) & 0xFFFFFFU, c.caption);
    }
}

}  // namespace
}  // namespace ombrix
