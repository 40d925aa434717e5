#pragma once
// A decoded picture's transparent pixels laid over the show's background colour, so that
// the window draws it as opaque pixels.

#include <cstdint>

#include "area_scale.h"

namespace ombrix {

// True when any pixel of `picture` is not fully opaque.
bool hasTransparency(const Bitmap& picture);

// `picture` (premultiplied BGRA) laid over `background` (a Windows colour, 0x00BBGGRR):
// every pixel opaque, an opaque one unchanged.
Bitmap overBackground(const Bitmap& picture, std::uint32_t background);

}  // namespace ombrix
