/*
 * Tests a premultiplied BGRA bitmap for pixels with alpha below 255, and composites a copy of it
 * over a solid colour.
 */
#include "over_background.h"

#include <algorithm>

namespace ombrix {

bool hasTransparency(const Bitmap& picture) {
    // Alpha is the top byte, so any value below 0xFF000000 has alpha under 255.
    return std::any_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t pixel) { return pixel < 0xFF000000U; });
}

Bitmap overBackground(const Bitmap& picture, std::uint32_t background) {
    // The background's channels in the bitmap's blue, green, red order.
    const std::uint32_t under[3] = {(background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF};
    Bitmap shown = picture;
    for (std::uint32_t& pixel : shown.pixels) {
        const std::uint32_t uncovered = 255 - (pixel >> 24);
        std::uint32_t result = 0xFF000000U;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t own = (pixel >> (8 * c)) & 0xFF;
            // The background scaled by uncovered/255 and rounded. For example, alpha 0 over 200
            // gives 200; min caps any overflow.
            result |= std::min<std::uint32_t>(255, own + (under[c] * uncovered + 127) / 255) << (8 * c);
        }
        pixel = result;
    }
    return shown;
}

}  // namespace ombrix
