/*
 * Turns the stored Fade setting into a clamped length and gives the new picture's share at a point
 * in the fade; for example, 500 ms into a 2000 ms fade gives 0.25.
 */
#include "fade.h"

#include <algorithm>

namespace ombrix {

std::chrono::milliseconds fadeLength(std::int32_t setting) {
    return std::clamp(std::chrono::milliseconds(setting), std::chrono::milliseconds(0), kMaxFade);
}

double fadeShare(std::chrono::milliseconds elapsed, std::chrono::milliseconds length) {
    if (length.count() <= 0) return 1.0;
    return std::clamp(static_cast<double>(elapsed.count()) / static_cast<double>(length.count()), 0.0, 1.0);
}

}  // namespace ombrix
