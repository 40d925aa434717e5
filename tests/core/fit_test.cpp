#include <gtest/gtest.h>

#include <map>
#include <string>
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
        FakeSettings settings{{{"ShrinkLarge", e.shrinkLarge}, {"SmallAction", e.smallAction}}, {}};
        const FitMode mode = chooseFitMode(e.natural, kScreen, settings.reader());
        const PlacementTwips got = centred(fittedSize(e.natural, kScreen, mode), kScreen);
        EXPECT_FLOAT_EQ(got.left, e.expected.left) << e.what;
        EXPECT_FLOAT_EQ(got.top, e.expected.top) << e.what;
        EXPECT_FLOAT_EQ(got.width, e.expected.width) << e.what;
        EXPECT_FLOAT_EQ(got.height, e.expected.height) << e.what;
    }
}

TEST(Fit, ReadsOnlyTheSettingsTheTableNeeds) {
    struct Reads {
        SizeTwips natural;
        std::int32_t shrinkLarge;
        std::vector<std::string> expected;
    };
    const Reads cases[] = {
        {{24000, 9000}, 1, {"ShrinkLarge", "SmallAction"}},
        {{24000, 9000}, 0, {"ShrinkLarge"}},
        {{9600, 7200}, 1, {"SmallAction"}},
    };
    for (const auto& c : cases) {
        FakeSettings settings{{{"ShrinkLarge", c.shrinkLarge}}, {}};
        chooseFitMode(c.natural, kScreen, settings.reader());
        EXPECT_EQ(settings.reads, c.expected);
    }
}

TEST(Fit, RoundsHalvesToEven) {
    EXPECT_EQ(roundHalfEven(1234.5F), 1234.0F);
    EXPECT_EQ(roundHalfEven(1235.5F), 1236.0F);
    EXPECT_EQ(roundHalfEven(1235.4F), 1235.0F);
    EXPECT_EQ(roundHalfEven(-2.5F), -2.0F);
}

TEST(Fit, TooLargeIsStrictlyGreaterInEitherDirection) {
    EXPECT_FALSE(isTooLarge({15360, 11520}, kScreen));
    EXPECT_TRUE(isTooLarge({15361, 100}, kScreen));
    EXPECT_TRUE(isTooLarge({100, 11521}, kScreen));
}

TEST(Fit, ConvertsTwipsToPixels) {
    const PixelRect rect = toPixels({2880, 2160, 9600, 7200}, 15, 15);
    EXPECT_EQ(rect.x, 192);
    EXPECT_EQ(rect.y, 144);
    EXPECT_EQ(rect.width, 640);
    EXPECT_EQ(rect.height, 480);
    const PixelRect negative = toPixels({-4320, 1260, 24000, 9000}, 15, 15);
    EXPECT_EQ(negative.x, -288);
    EXPECT_EQ(negative.y, 84);
}

}  // namespace
}  // namespace ombrix
