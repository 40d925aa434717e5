#pragma once
// Decoding a HEIF or AVIF picture through libheif, at the size and place it is shown.

#include <QImage>
#include <QRect>
#include <atomic>
#include <cstdint>
#include <string>

#include "picture_loader.h"

namespace ombrix {

// The HEIF file open as `fd`, of which a decoder may read `readableBytes`.
struct HeifFile {
    const std::string& path;
    int fd;
    std::uint64_t readableBytes;
    const FileIdentity& identity;
};

// As loadShownPicture for a HEIF or AVIF file: reads no further than its readable bytes, judges
// the primary image's stated (upright) size against the decode budget before decoding it,
// shows it upright with its alpha over the background, and throws AppError 481 with libheif's
// reason for a file it cannot decode. With `colours` kFromProfile an embedded ICC profile
// (colr) turns its colours into sRGB.
ShownPicture loadHeifPicture(const HeifFile& file, const QRect& screen, const PlacePicture& place, qreal pixelRatio,
                             const std::atomic<bool>* cancelled, Colours colours = Colours::kAsStored);

}  // namespace ombrix
