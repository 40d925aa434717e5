#pragma once
// What a picture file's header states, read before any decoder runs: the one reader of the
// JPEG, GIF, BMP, PNG, WebP and TIFF (and BigTIFF) headers for both front ends, and the
// recognition of HEIF and AVIF, whose stated size its decoder reads.

#include <cstdint>
#include <string>
#include <vector>

#include "header_bytes.h"

namespace ombrix {

enum class PictureFormat { kUnknown, kJpeg, kGif, kBmp, kPng, kWebp, kTiff, kHeif };

struct Sampling {
    std::uint32_t horizontal = 1;
    std::uint32_t vertical = 1;
};

struct PictureHeader {
    PictureFormat format = PictureFormat::kUnknown;
    // Why a header of a known format cannot be read; empty when it was read.
    std::string damage;
    // The stored size (before any EXIF turn); for a GIF its logical screen. A HEIF's is 0 until
    // its decoder has read the primary image's upright size.
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    // The first frame's own rectangle (a GIF's may differ from its screen); else the size.
    std::uint64_t frameWidth = 0;
    std::uint64_t frameHeight = 0;
    bool animated = false;       // a second frame seen, or a WebP's animation flag
    bool progressive = false;    // a JPEG in several scans over the whole image
    bool partialFirstScan = false;  // a sequential JPEG whose first scan leaves out a component
    // A JPEG's scans: counted for one that keeps its coefficients (progressive or partial first
    // scan), up to kMaxCountedScans; 1 for any other.
    std::uint32_t scans = 0;
    // A PNG's compressed text and profile chunks: the most their decoder inflates them to.
    std::uint64_t inflatedChunkBytes = 0;
    std::vector<Sampling> sampling;  // a JPEG's components
    std::uint32_t bitsPerSample = 8;
    std::uint32_t samplesPerPixel = 3;
    std::uint64_t blockPixels = 0;  // a TIFF's strip or tile, the unit its decoder reads
    std::uint32_t bitsPerPixel = 24;
    // EXIF, 1 (upright) to 8; 0 when EXIF is present but cannot be read.
    int orientation = 1;

    bool known() const { return format != PictureFormat::kUnknown; }
    bool readable() const { return known() && damage.empty(); }
    std::uint64_t pixels() const { return timesSaturating(width, height); }
};

// Counting a JPEG's scans stops past this many.
inline constexpr std::uint32_t kMaxCountedScans = 1 << 16;

// The header of the file behind `read`. An unknown format gives kUnknown; a known one whose
// header is cut short, inconsistent or buried too deep gives its format and a damage text.
PictureHeader readPictureHeader(const ReadAt& read);

// The EXIF orientation in an APP1 body (starting "Exif\0\0"): 1 when none is stated, 0 when
// the body claims EXIF but cannot be read.
int exifOrientation(const unsigned char* body, std::size_t bytes);

}  // namespace ombrix
