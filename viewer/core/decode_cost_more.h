#pragma once
// What decoding a PNG, WebP or TIFF file will cost in memory, judged from its header.

#include <cstdint>
#include <optional>

#include "decode_cost.h"

namespace ombrix {

// As decodeCostBytes, for the PNG, WebP and TIFF files behind `read`: the decoded image at
// its full size (these decoders do not scale while decoding), the decoder's own whole-image
// buffers (a WebP canvas and frame, a TIFF strip or tile) and the shown image. A damaged
// header costs more than any budget; nullopt for other formats.
std::optional<std::uint64_t> moreFormatsCostBytes(const ReadAt& read, std::uint64_t shownPixels);

}  // namespace ombrix
