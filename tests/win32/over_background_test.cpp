// A picture's transparent pixels laid over the background colour before the window draws them.

#include <gtest/gtest.h>

#include "over_background.h"

namespace ombrix {
namespace {

constexpr std::uint32_t kBlueBackground = 0x00FF0000;  // a Windows colour: 0x00BBGGRR

TEST(OverBackground, TransparentPixelsTakeTheBackgroundAndOpaqueOnesStay) {
    const struct {
        const char* name;
        std::uint32_t pixel;  // premultiplied 0xAARRGGBB
        std::uint32_t shown;
    } rows[] = {
        {"opaque red stays", 0xFFFF0000, 0xFFFF0000},
        {"fully transparent shows the background", 0x00000000, 0xFF0000FF},
        {"half-covering red mixes with it", 0x80800000, 0xFF80007F},
    };
    for (const auto& row : rows) {
        const Bitmap picture{1, 1, {row.pixel}};
        EXPECT_EQ(hasTransparency(picture), row.pixel < 0xFF000000U) << row.name;
        EXPECT_EQ(overBackground(picture, kBlueBackground).pixels.at(0), row.shown) << row.name;
    }
}

}  // namespace
}  // namespace ombrix
