/*
 * Works through the fitting steps. chooseFitMode picks a mode from the natural size, the screen
 * and the ShrinkLarge and SmallAction settings; fittedSize scales to that mode; centred places the
 * result on the screen in twips; toPixels rounds it to whole pixels. placeEntry does all of this
 * from pixel sizes. FakeSettings logs each key read, showing the table asks only what its branch
 * needs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fit.h"

namespace ombrix {
namespace {

constexpr SizeTwips kScreen{15360, 11520};  // 1024 x 768 pixels at 15 twips per pixel

// Settings for one case, recording which keys were read and in what order.
struct FakeSettings {
    std::map<std::string, std::int32_t> values;
    std::vector<std::string> reads;

    SettingReader reader() {
        return [this](const SettingKey& key) {
            reads.emplace_back(key.name);
            const auto found = values.find(key.name);
            // Each read is logged first, so reads lists every key asked, in order. A key missing
            // from values falls back to std::stoi of its default text.
            return found != values.end() ? found->second : std::stoi(key.defaultText);
        };
    }
};

struct Example {
    const char* what;
    SizeTwips natural;
    std::int32_t shrinkLarge;
    std::int32_t smallAction;
    PlacementTwips expected;
};

TEST(Fit, WorkedExamples) {
    // On the 15360 by 11520 screen, 800x400 is 12000 by 6000 twips. Its aspect factor is min(1.28,
    // 1.92) = 1.28, giving 15360 by 7680 at top 1920. A too-large picture with ShrinkLarge 1
    // shrinks by aspect even when SmallAction says leave alone. Only ShrinkLarge 1 shrinks, so an
    // unshrunk 24000-wide picture sits at left (15360 - 24000) / 2 = -4320.
    const Example examples[] = {
        {"640x480 left alone", {9600, 7200}, 1, 0, {2880, 2160, 9600, 7200}},
        {"800x400 aspect", {12000, 6000}, 1, 2, {0, 1920, 15360, 7680}},
        {"800x400 screen", {12000, 6000}, 1, 1, {0, 0, 15360, 11520}},
        {"1600x600 too large, leave alone -> aspect", {24000, 9000}, 1, 0, {0, 2880, 15360, 5760}},
        {"1600x600 too large, aspect", {24000, 9000}, 1, 2, {0, 2880, 15360, 5760}},
        {"1600x600 too large, screen", {24000, 9000}, 1, 1, {0, 0, 15360, 11520}},
        {"1600x600 not shrunk", {24000, 9000}, 0, 2, {-4320, 1260, 24000, 9000}},
        {"1600x600 ShrinkLarge 2 is not 1", {24000, 9000}, 2, 1, {-4320, 1260, 24000, 9000}},
        {"exactly the screen", {15360, 11520}, 1, 0, {0, 0, 15360, 11520}},
        {"1024x600 is not too large; aspect factor 1", {15360, 9000}, 1, 2, {0, 1260, 15360, 9000}},
        {"unknown SmallAction acts like leave alone", {9600, 7200}, 1, 7, {2880, 2160, 9600, 7200}},
        {"odd size centres on a half twip", {15, 15}, 1, 0, {7672.5, 5752.5, 15, 15}},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.what);
        FakeSettings settings{{{"ShrinkLarge", e.shrinkLarge}, {"SmallAction", e.smallAction}}, {}};
        const FitMode mode = chooseFitMode(e.natural, kScreen, settings.reader());
        // Centring follows fitting and stays in twips, so an odd width leaves a half twip: (15360
        // - 15) / 2 = 7672.5.
        const PlacementTwips got = centred(fittedSize(e.natural, kScreen, mode), kScreen);
        EXPECT_FLOAT_EQ(got.left, e.expected.left);
        EXPECT_FLOAT_EQ(got.top, e.expected.top);
        EXPECT_FLOAT_EQ(got.width, e.expected.width);
        EXPECT_FLOAT_EQ(got.height, e.expected.height);
    }
}

// A too-large picture asks ShrinkLarge first, and SmallAction only when it is shrunk. A picture
// that fits asks SmallAction alone.
TEST(Fit, ReadsOnlyTheSettingsTheTableNeeds) {
    struct Reads {
        const char* what;
        SizeTwips natural;
        std::int32_t shrinkLarge;
        std::vector<std::string> expected;
    };
    const Reads cases[] = {
        {"too large, shrunk: how is asked too", {24000, 9000}, 1, {"ShrinkLarge", "SmallAction"}},
        {"too large, not shrunk", {24000, 9000}, 0, {"ShrinkLarge"}},
        {"fits: ShrinkLarge is not asked", {9600, 7200}, 1, {"SmallAction"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only ShrinkLarge is stored; SmallAction comes from its default text.
        FakeSettings settings{{{"ShrinkLarge", c.shrinkLarge}}, {}};
        chooseFitMode(c.natural, kScreen, settings.reader());
        EXPECT_EQ(settings.reads, c.expected);
    }
}

TEST(Fit, RoundsHalvesToEven) {
    // Ties go to the even neighbour: 1234.5 to 1234, 1235.5 to 1236, -2.5 to -2.
    const std::pair<float, float> cases[] = {{1234.5F, 1234.0F}, {1235.5F, 1236.0F}, {1235.4F, 1235.0F}, {-2.5F, -2.0F}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(roundHalfEven(value), expected) << "rounding " << value;
}

TEST(Fit, TooLargeIsStrictlyGreaterInEitherDirection) {
    // A picture exactly the screen's size is not too large; one twip more on either axis is.
    EXPECT_FALSE(isTooLarge({15360, 11520}, kScreen));
    EXPECT_TRUE(isTooLarge({15361, 100}, kScreen));
    EXPECT_TRUE(isTooLarge({100, 11521}, kScreen));
}

TEST(Fit, ConvertsTwipsToTheNearestPixel) {
    struct Conversion {
        const char* what;
        PlacementTwips twips;
        float perPixelX;
        float perPixelY;
        PixelRect expected;
    };
    // Each value is divided by its axis's factor and rounded to the nearest. For example, 14 / 15
    // = 0.93 gives 1 and -4333 / 15 = -288.9 gives -289. With factors 12 and 16, 110 gives 9
    // across and 7 down.
    const Conversion cases[] = {
        {"whole pixels", {2880, 2160, 9600, 7200}, 15, 15, {192, 144, 640, 480}},
        {"negative whole pixels", {-4320, 1260, 24000, 9000}, 15, 15, {-288, 84, 1600, 600}},
        {"fractions above a half round up", {14, 29, 9599, 7199}, 15, 15, {1, 2, 640, 480}},
        {"fractions below a half round down", {7, 22, 9607, 7207}, 15, 15, {0, 1, 640, 480}},
        {"negative fractions round to the nearest", {-4333, -4322, 15, 15}, 15, 15, {-289, -288, 1, 1}},
        {"each axis has its own factor", {110, 110, 1010, 1010}, 12, 16, {9, 7, 84, 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect got = toPixels(c.twips, c.perPixelX, c.perPixelY);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(Fit, TwipsPerPixelComeFromTheScreensDotsPerInchAndABrokenReadingGivesTheUsual) {
    // Good readings give 1440 over the dots per inch, so 96 gives 15 and 192 gives 7.5. Zero,
    // negative, tiny, huge, infinite and NaN readings give 15.
    const std::pair<double, float> cases[] = {
        {96, 15}, {120, 12}, {144, 10}, {192, 7.5F}, {0, 15}, {-96, 15}, {1e-300, 15}, {1e300, 15},
        {std::numeric_limits<double>::infinity(), 15}, {std::numeric_limits<double>::quiet_NaN(), 15},
    };
    for (const auto& [dotsPerInch, expected] : cases) EXPECT_EQ(twipsPerPixel(dotsPerInch), expected) << dotsPerInch;
}

TEST(Fit, PlacesAnEntryInWholePixelsAsTheTableFitsAndCentresIt) {
    struct Placement {
        const char* what;
        int width;
        int height;
        std::int32_t shrinkLarge;
        std::int32_t smallAction;
        float perPixel;
        PixelRect expected;
    };
    // placeEntry takes pixel sizes. 7000 by 5000 pixels at 15 is 105000 by 75000 twips, scaled by
    // 15360 / 105000 to 1024 by 731.4 pixels, rounded to 731 with top 18. A shrunk line keeps one
    // pixel across its thin axis, and the kept line starts at (1024 - 30000) / 2 = -14488.
    const Placement cases[] = {
        {"35-megapixel photo shrunk to the width", 7000, 5000, 1, 0, 15, {0, 18, 1024, 731}},
        {"square GIF shrunk to the height", 6000, 6000, 1, 0, 15, {128, 0, 768, 768}},
        {"large picture kept at its size, centred off the screen", 1600, 600, 0, 2, 15, {-288, 84, 1600, 600}},
        {"small picture stretched to the screen", 800, 400, 1, 1, 15, {0, 0, 1024, 768}},
        {"small picture kept, on a 120-dpi screen", 640, 480, 1, 0, 12, {192, 144, 640, 480}},
        {"line shrunk to the width keeps a pixel's height", 30000, 1, 1, 0, 15, {0, 384, 1024, 1}},
        {"line shrunk to the height keeps a pixel's width", 1, 30000, 1, 0, 15, {512, 0, 1, 768}},
        {"line kept at its size stays a pixel high", 30000, 1, 0, 0, 15, {-14488, 384, 30000, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers ShrinkLarge with the case's value and any other key with SmallAction's.
        const SettingReader read = [&c](const SettingKey& key) {
            return std::string_view(key.name) == kShrinkLarge.name ? c.shrinkLarge : c.smallAction;
        };
        const PixelRect got = placeEntry(c.width, c.height, 1024, 768, c.perPixel, c.perPixel, read);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

}  // namespace
}  // namespace ombrix
