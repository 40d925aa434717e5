/*
 * Checks the contrast ratio between two colours against known figures, in both orders and with
 * alpha bits ignored. Also checks mostContrasting, which returns the candidate with the highest
 * ratio against a background, and the first one on a tie.
 */
#include <gtest/gtest.h>

#include "contrast.h"

namespace ombrix {
namespace {

struct Pair {
    Rgb a;
    Rgb b;
    double ratio;  // published WCAG figures, two decimals
};

TEST(ContrastRatio, MatchesKnownPairsEitherWayRound) {
    const Pair pairs[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0xFFFFFF, 1.0},  {0x777777, 0xFFFFFF, 4.48},
        {0x767676, 0xFFFFFF, 4.54}, {0x808080, 0x000000, 5.32}, {0xFF0000, 0xFFFFFF, 4.0},
        {0x0000FF, 0xFFFFFF, 8.59}, {0xFCFCFC, 0xFCFCFC, 1.0},  {0xFF777777, 0x00FFFFFF, 4.48},
    };
    for (const Pair& p : pairs) {
        // A tolerance of 0.01 matches the figures' rounding.
        EXPECT_NEAR(contrastRatio(p.a, p.b), p.ratio, 0.01) << std::hex << p.a << " on " << p.b;
        EXPECT_NEAR(contrastRatio(p.b, p.a), p.ratio, 0.01) << std::hex << p.b << " on " << p.a;
    }
}

TEST(MostContrasting, PicksTheBestCandidateAndTheFirstOnATie) {
    // Near-white 0xFCFCFC gives black the highest ratio.
    EXPECT_EQ(mostContrasting(0xFCFCFC, {0x000000, 0xFFFFFF, 0x3DAEE9}), 0x000000U);
    EXPECT_EQ(mostContrasting(0x202020, {0x000000, 0xFFFFFF, 0x3DAEE9}), 0xFFFFFFU);
    EXPECT_EQ(mostContrasting(0xFFFF00, {0xFFFFFF, 0x0000FF, 0x000000}), 0x000000U);
    // The two candidates are identical and so tie; the first is returned.
    EXPECT_EQ(mostContrasting(0x808080, {0x123456, 0x123456}), 0x123456U);
}

}  // namespace
}  // namespace ombrix
