#pragma once
// How much of a picture's file its reader may read and keeps whole, and whether each frame of
// an animation may be decoded: the decode budget applied to every frame, not only the first.

#include <cstdint>
#include <string>

#include "header_bytes.h"
#include "picture_header.h"

namespace ombrix {

struct ReaderBytes {
    std::uint64_t readableBytes = 0;  // the reader's device ends here
    std::uint64_t heldBytes = 0;      // of those, what the reader keeps in memory whole
};

// For the picture whose header is `header`, behind `read`, in a file of `fileBytes`: a WebP's
// reader holds its RIFF chunk whole (a tail after it is no part of the picture); the other
// formats' readers read the file as they go.
ReaderBytes planReaderBytes(const PictureHeader& header, const ReadAt& read, std::uint64_t fileBytes);

// What decoding the frame of `frameWidth` x `frameHeight` pixels to `shownPixels` takes, with
// `plan`'s bytes held: the canvas, the decoder's buffer of the frame's own size and the scaled
// frame, as for the first frame.
std::uint64_t frameCostBytes(const PictureHeader& header, std::uint64_t frameWidth, std::uint64_t frameHeight,
                             std::uint64_t shownPixels, const ReaderBytes& plan);

// Why the frame of `frameWidth` x `frameHeight` pixels may not be decoded to `shownPixels`
// with `plan`'s bytes held, or "" when it may.
std::string frameRefusal(const PictureHeader& header, std::uint64_t frameWidth, std::uint64_t frameHeight,
                         std::uint64_t shownPixels, const ReaderBytes& plan);

}  // namespace ombrix
