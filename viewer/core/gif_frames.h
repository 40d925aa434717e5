#pragma once
// Walking a GIF's blocks from one frame to the next, without decoding any: the header reader
// and the animation's judgement of each frame before a decoder reads it.

#include <cstdint>

#include "header_bytes.h"

namespace ombrix {

struct GifFrame {
    enum class Kind {
        kFrame,     // a frame's descriptor was read
        kCutShort,  // a frame starts but its descriptor is cut short
        kNone,      // the trailer, the file's end, damage or `limit` came first
    };
    Kind kind = Kind::kNone;
    std::uint64_t left = 0;
    std::uint64_t top = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    // Where the block after the frame's data starts; 0 when its data is cut short.
    std::uint64_t next = 0;
};

// The next frame of the GIF behind `file` at or after `at` (0: its first), looking no further
// than `limit` bytes into the file.
GifFrame nextGifFrame(WindowedReader& file, std::uint64_t at, std::uint64_t limit);

}  // namespace ombrix
