#pragma once
// A picture's size in pixels as its JPEG, GIF or BMP header states it, read before any
// decoder runs: WIC under Wine decodes a whole JPEG as it opens it, so the size that the
// decode budget judges must be known first.

#include <optional>
#include <string_view>

#include "show_stage.h"

namespace ombrix {

// The stated size, or nullopt when `bytes` is none of the three formats or its header is cut
// short. A BMP's negative height (top-down rows) gives its magnitude.
std::optional<PixelSize> statedPictureSize(std::string_view bytes);

}  // namespace ombrix
