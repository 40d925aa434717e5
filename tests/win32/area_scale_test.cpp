/*
 * Checks scaling by area. Each target pixel averages the source pixels it covers, weighted by the
 * share it covers, so halving and uneven ratios mix colours, enlarging repeats pixels with their
 * alpha, and an equal size returns the pixels unchanged.
 */
#include "area_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ombrix {
namespace {

// An opaque grey: alpha 0xFF and the same level in each colour channel.
std::uint32_t grey(std::uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

Bitmap checkerboard(int width, int height) {
    Bitmap board{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) board.pixels.push_back(grey((x + y) % 2 ? 255 : 0));
    return board;
}

TEST(AreaScale, HalvingAOnePixelCheckerboardGivesEvenGreyWhereNearestPixelsWouldNot) {
    // Every 2 by 2 block holds two blacks and two whites, which average to 127.5 and come out as
    // 128.
    const Bitmap half = scaleByArea(checkerboard(64, 48), 32, 24);
    ASSERT_EQ(half.pixels.size(), 32u * 24u);
    for (std::uint32_t pixel : half.pixels) EXPECT_EQ(pixel, grey(128)) << std::hex << pixel;
}

TEST(AreaScale, ARatioThatIsNoWholeNumberWeighsEachSourcePixelByTheShareItCovers) {
    // Three pixels into two: the middle one is split between both targets.
    const Bitmap row{3, 1, {grey(0), grey(90), grey(180)}};
    // Each target pixel covers one and a half source pixels: (0 + 90/2) / 1.5 = 30 and (90/2 +
    // 180) / 1.5 = 150.
    const Bitmap scaled = scaleByArea(row, 2, 1);
    EXPECT_EQ(scaled.pixels, (std::vector<std::uint32_t>{grey(30), grey(150)}));
}

TEST(AreaScale, EnlargingRepeatsPixelsAndKeepsTheAlphaChannel) {
    const Bitmap one{1, 1, {0x80102030u}};
    const Bitmap big = scaleByArea(one, 3, 2);
    EXPECT_EQ(big.pixels, std::vector<std::uint32_t>(6, 0x80102030u));
}

TEST(AreaScale, TheSameSizeIsACopy) {
    const Bitmap board = checkerboard(5, 3);
    EXPECT_EQ(scaleByArea(board, 5, 3).pixels, board.pixels);
}

}  // namespace
}  // namespace ombrix
