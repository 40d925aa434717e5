/*
 * Places an entry on the screen. placeEntry converts both sizes from pixels to twips, chooses a
 * fit mode from the settings, then fits and centres the entry in twips. It then rounds to whole
 * pixels and keeps each non-empty side at least one pixel. The steps run in that order and share
 * only the screen size and the twips-per-pixel factors.
 */
#include "fit.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

bool isTooLarge(SizeTwips natural, SizeTwips screen) {
    return natural.width > screen.width || natural.height > screen.height;
}

FitMode chooseFitMode(SizeTwips natural, SizeTwips screen, const SettingReader& read) {
    if (isTooLarge(natural, screen)) {
        // A too-large entry is shrunk only when ShrinkLarge is 1; then SmallAction 1 stretches it
        // to the screen and any other value keeps its aspect.
        if (read(kShrinkLarge) != 1) return FitMode::kNatural;
        return read(kSmallAction) == 1 ? FitMode::kScreen : FitMode::kAspect;
    }
    switch (read(kSmallAction)) {
        case 1: return FitMode::kScreen;
        case 2: return FitMode::kAspect;
        default: return FitMode::kNatural;
    }
}

float roundHalfEven(float value) {
    // nearbyint honours the rounding mode, which is round-to-nearest-even unless changed.
    return std::nearbyint(value);
}

SizeTwips fittedSize(SizeTwips natural, SizeTwips screen, FitMode mode) {
    switch (mode) {
        case FitMode::kNatural: return natural;
        case FitMode::kScreen: return screen;
        case FitMode::kAspect: break;
    }
    // For example, 1000 x 500 twips on an 800 x 600 screen gives ratios 0.8 and 1.2 and a factor
    // of 0.8, so the size is 800 x 400, which centred gives left 0 and top 100.
    const float ratioX = screen.width / natural.width;
    const float ratioY = screen.height / natural.height;
    const float factor = ratioX < ratioY ? ratioX : ratioY;
    return {roundHalfEven(natural.width * factor), roundHalfEven(natural.height * factor)};
}

PlacementTwips centred(SizeTwips size, SizeTwips screen) {
    return {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height};
}

// lround rounds halves away from zero, unlike roundHalfEven: 37.5 twips at 15 a pixel is 2.5,
// which gives 3.
int twipsToPixels(float twips, float twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

PixelRect toPixels(const PlacementTwips& placement, float twipsPerPixelX, float twipsPerPixelY) {
    return {twipsToPixels(placement.left, twipsPerPixelX), twipsToPixels(placement.top, twipsPerPixelY),
            twipsToPixels(placement.width, twipsPerPixelX), twipsToPixels(placement.height, twipsPerPixelY)};
}

float twipsPerPixel(double dotsPerInch) {
    // Beyond these no real screen lies; a broken reading must not make sizes of zero or infinity.
    constexpr double kFewestDotsPerInch = 12;
    constexpr double kMostDotsPerInch = 4800;
    constexpr double kUsualDotsPerInch = 96;
    constexpr double kTwipsPerInch = 1440;
    const bool sane = std::isfinite(dotsPerInch) && dotsPerInch >= kFewestDotsPerInch && dotsPerInch <= kMostDotsPerInch;
    // For example, 96 dots per inch gives 15 twips a pixel and 144 gives 10; 0, NaN or 10000 fall
    // back to 15.
    return static_cast<float>(kTwipsPerInch / (sane ? dotsPerInch : kUsualDotsPerInch));
}

PixelRect placeEntry(int naturalWidth, int naturalHeight, int screenWidth, int screenHeight, float twipsPerPixelX,
                     float twipsPerPixelY, const SettingReader& read) {
    const SizeTwips natural{static_cast<float>(naturalWidth) * twipsPerPixelX,
                            static_cast<float>(naturalHeight) * twipsPerPixelY};
    const SizeTwips screen{static_cast<float>(screenWidth) * twipsPerPixelX,
                           static_cast<float>(screenHeight) * twipsPerPixelY};
    const FitMode mode = chooseFitMode(natural, screen, read);
    PixelRect placed = toPixels(centred(fittedSize(natural, screen, mode), screen), twipsPerPixelX, twipsPerPixelY);
    // A line of a picture fitted thinner than a pixel would vanish with nothing said: it keeps one.
    if (naturalWidth > 0) placed.width = std::max(placed.width, kThinnestSidePixels);
    if (naturalHeight > 0) placed.height = std::max(placed.height, kThinnestSidePixels);
    return placed;
}

}  // namespace ombrix
