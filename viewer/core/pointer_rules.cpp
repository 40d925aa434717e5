/*
 * Rounds each movement report to whole twips and decides by its source whether it reveals the bar,
 * comparing against the last position the tracker stored.
 */
#include "pointer_rules.h"

#include <cmath>
#include <cstdlib>

namespace ombrix {

namespace {

std::int32_t toTwips(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

}  // namespace

bool WithinAPixel(std::int32_t a, std::int32_t b, float twipsPerPixelX, float twipsPerPixelY) {
    // One pixel is the mean of the two factors: at 15 twips per pixel on each axis, 15 twips apart
    // is jitter and 16 is not.
    const double threshold = (static_cast<double>(twipsPerPixelX) + twipsPerPixelY) / 2;
    return std::fabs(static_cast<double>(a) - b) <= threshold;
}

bool PointerTracker::isJitter(std::int32_t x, std::int32_t y) const {
    return WithinAPixel(x, lastX_, twipsPerPixelX_, twipsPerPixelY_) &&
           WithinAPixel(y, lastY_, twipsPerPixelX_, twipsPerPixelY_);
}

void PointerTracker::store(std::int32_t x, std::int32_t y) {
    lastX_ = x;
    lastY_ = y;
}

MoveEffect PointerTracker::report(MoveSource source, float x, float y, bool busy) {
    const std::int32_t px = toTwips(x);
    const std::int32_t py = toTwips(y);
    switch (source) {
        case MoveSource::kButton:
            store(px, py);
            return MoveEffect::kRestartCountdown;
        case MoveSource::kBar:
            store(px, py);
            return MoveEffect::kReveal;
        case MoveSource::kWindow:
            // The window's first report only records the position, so the jitter test then sees no
            // move and it has no effect.
            if (!pointerKnown_) {
                store(px, py);
                pointerKnown_ = true;
            }
            break;
        case MoveSource::kPicture:
        case MoveSource::kMovie:
            break;
    }
    if (isJitter(px, py) || busy) return MoveEffect::kNone;
    store(px, py);
    return MoveEffect::kReveal;
}

}  // namespace ombrix
