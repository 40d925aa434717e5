#pragma once
// Decoding one picture file once, at the size and place it is shown.

#include <QImage>
#include <QRect>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "colour_profile.h"
#include "listed_file.h"

namespace ombrix {

struct ShownPicture {
    QImage image;    // only the part that lies on the screen, at the shown scale in device pixels
    QRect onScreen;  // where `image` goes, in window pixels (logical)
    QSize natural;   // the picture's own size, pixels
    QRect placed;    // where the whole picture was placed (may overflow the screen)
    FileIdentity file;  // the file as it was when opened
};

// Where a picture of `natural` pixels goes on the screen, in window pixels (may overflow it).
using PlacePicture = std::function<QRect(QSize natural)>;

// Opens `path` (raw bytes) without blocking, reads the natural size from the header (upright,
// by the photo's EXIF orientation), asks `place` for the shown rectangle and decodes only its
// visible part at that scale times `pixelRatio`, the screen's device pixels per logical
// pixel, as an image of that ratio (JPEG scales in the decoder; HEIC, HEIF and AVIF, told by
// their ftyp box, go to loadHeifPicture). Throws AppError 53 for a missing
// file, 481 for one that is not a regular file, does not decode, whose decode would not fit
// the budget (refused before the decoder allocates) or that is far larger than its picture
// may take (refused unread; a decoder reads no further than that bound); large decodes run
// one at a time. Once
// `cancelled` is set the decode stops where it can (between a JPEG's scans and rows, before
// the general decoder starts) and throws; what it would have made is of no use then. With
// `colours` kFromProfile, an embedded RGB profile turns the shown colours into sRGB; a damaged
// one costs a line on stderr, never the picture.
ShownPicture loadShownPicture(const std::string& path, const QRect& screen, const PlacePicture& place,
                              qreal pixelRatio = 1.0, const std::atomic<bool>* cancelled = nullptr,
                              Colours colours = Colours::kAsStored);

// As loadShownPicture, but only for a plain upright JPEG shown no larger than its own size,
// decoded without the toolkit's image plugins (safe before the application object exists);
// nullopt for any other file.
std::optional<ShownPicture> loadDirectPicture(const std::string& path, const QRect& screen, const PlacePicture& place,
                                              qreal pixelRatio = 1.0, const std::atomic<bool>* cancelled = nullptr,
                                              Colours colours = Colours::kAsStored);

// `logical` (window pixels) in the device pixels of a screen of `pixelRatio`, edges rounded.
QRect toDevicePixels(const QRect& logical, qreal pixelRatio);

// Waits while another large decode runs when one costing `costBytes` is large too, so that the
// look-ahead and an animation's frames never add two large peaks; the decode's turn lasts as
// long as the lock returned.
std::unique_lock<std::mutex> awaitDecodeTurn(std::uint64_t costBytes);

// Sets Qt's limit on each image a decoder makes, so that large BMP and GIF files still load.
void configurePictureDecoding();

}  // namespace ombrix
