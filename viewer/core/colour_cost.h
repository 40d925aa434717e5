#pragma once
// What turning a decoded picture's colours into sRGB adds to its decode's memory.

#include <cstdint>

namespace ombrix {

// The colour transform's own tables: Little CMS's for an RGB profile stay well below this.
inline constexpr std::uint64_t kColourTransformBytes = std::uint64_t{4} << 20;

// The transform, and a 32-bit copy of the `shownPixels` for a decoder that made another layout.
constexpr std::uint64_t colourConversionBytes(std::uint64_t shownPixels) {
    constexpr std::uint64_t kCopyBytesPerPixel = 4;
    return kColourTransformBytes + shownPixels * kCopyBytesPerPixel;
}

}  // namespace ombrix
