#pragma once
// Resampling a 32-bit picture by area averaging: each target pixel is the mean of the source
// area it covers, weighted by coverage. Wine's WIC and GDI scalers pick nearest pixels only.

#include <cstdint>
#include <vector>

namespace ombrix {

// Pixels top row first, each 0xAARRGGBB (the byte order GDI's 32-bit DIBs use).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// `source` scaled to `width` x `height` (both at least 1). The same size returns a copy.
Bitmap scaleByArea(const Bitmap& source, int width, int height);

}  // namespace ombrix
