/*
 * Checks the kept readings of ShrinkLarge and SmallAction, each a value with an optional AppError
 * from reading its text. fitSettingReader hands them to chooseFitMode and throws a kept error only
 * when that key is asked. sameFitSettings tells whether a picture decoded under one pair of
 * readings still matches the current pair.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "fit_settings.h"
#include "user_texts.h"

namespace ombrix {
namespace {

// Two errors for one key that differ only in text, so sameFitSettings has to tell them apart.
const AppError kBadText = pictureError("ShrinkLarge", "not a number");
const AppError kOtherBadText = pictureError("ShrinkLarge", "too large");

FitSettings fit(SettingRead shrinkLarge, SettingRead smallAction) {
    return {std::move(shrinkLarge), std::move(smallAction)};
}

// A bad setting fails a decode only when the fitting table asks for it.
TEST(FitSettings, TheReaderRaisesAKeptErrorOnlyForTheKeyAskedFor) {
    const FitSettings settings = fit({0, kBadText}, {2, std::nullopt});
    const SettingReader read = fitSettingReader(settings);
    EXPECT_EQ(read(kSmallAction), 2);
    EXPECT_THROW(read(kShrinkLarge), AppError);
    // Any key other than the two fitting keys is a logic error, not a setting failure.
    EXPECT_THROW(read(kDelay), std::logic_error);
    // A small picture's table asks for SmallAction alone: it is placed.
    EXPECT_NO_THROW(chooseFitMode({100, 100}, {15360, 11520}, read));
    // At 30000 twips wide the picture exceeds the 15360-wide screen, so the table asks ShrinkLarge
    // and its kept error is thrown.
    EXPECT_THROW(chooseFitMode({30000, 100}, {15360, 11520}, read), AppError);
}

TEST(FitSettings, DecodesMadeWithTheSameReadingsAreStillGood) {
    struct Case {
        FitSettings made;
        FitSettings now;
        bool same;
        const char* what;
    };
    const Case cases[] = {
        {fit({1, {}}, {0, {}}), fit({1, {}}, {0, {}}), true, "the same values"},
        {fit({1, {}}, {0, {}}), fit({0, {}}, {0, {}}), false, "ShrinkLarge changed"},
        {fit({1, {}}, {0, {}}), fit({1, {}}, {2, {}}), false, "SmallAction changed"},
        {fit({0, kBadText}, {0, {}}), fit({0, kBadText}, {0, {}}), true, "bad alike: the picture stays good"},
        {fit({0, kBadText}, {0, {}}), fit({0, kOtherBadText}, {0, {}}), false, "bad otherwise"},
        {fit({1, {}}, {0, {}}), fit({1, kBadText}, {0, {}}), false, "became bad"},
        {fit({1, kBadText}, {0, {}}), fit({1, {}}, {0, {}}), false, "became good"},
    };
    for (const Case& c : cases) EXPECT_EQ(sameFitSettings(c.made, c.now), c.same) << c.what;
}

}  // namespace
}  // namespace ombrix
