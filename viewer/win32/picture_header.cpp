/*
 * Reads a JPEG, GIF or BMP picture's pixel size straight from its header bytes. Each read is
 * guarded by a length checked beforehand.
 */
#include "picture_header.h"

#include <cstdint>
#include <cstdlib>

namespace ombrix {

namespace {

// Goes through unsigned char, so bytes of 0x80 and up read as 128 to 255, not as negatives.
std::uint32_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
std::uint32_t big16(std::string_view bytes, std::size_t at) { return (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1); }
std::uint32_t little16(std::string_view bytes, std::size_t at) { return byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8); }
std::uint32_t little32(std::string_view bytes, std::size_t at) { return little16(bytes, at) | (little16(bytes, at + 2) << 16); }

// Start-of-frame markers are 0xC0 to 0xCF, less 0xC4, 0xC8 and 0xCC, which JPEG gives to other
// segments.
bool isStartOfFrame(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PixelSize> jpegSize(std::string_view bytes) {
    // Starts past the start-of-image marker. Each turn needs a marker and its two length bytes.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return std::nullopt;
        const std::uint32_t marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the marker, hence the step of 2 plus length.
        const std::uint32_t length = big16(bytes, at + 2);
        if (isStartOfFrame(marker)) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // A frame header holds precision at +4, height at +5 and width at +7.
            return PixelSize{static_cast<int>(big16(bytes, at + 7)), static_cast<int>(big16(bytes, at + 5))};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PixelSize> statedPictureSize(std::string_view bytes) {
    if (bytes.size() >= 4 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8) return jpegSize(bytes);
    if (bytes.size() >= 10 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return PixelSize{static_cast<int>(little16(bytes, 6)), static_cast<int>(little16(bytes, 8))};
    if (bytes.size() >= 26 && bytes.substr(0, 2) == "BM") {
        // Offset 14 holds the info header's size.
        if (little32(bytes, 14) == 12)  // the old core header: 16-bit sizes
            return PixelSize{static_cast<int>(little16(bytes, 18)), static_cast<int>(little16(bytes, 20))};
        const auto width = static_cast<std::int32_t>(little32(bytes, 18));
        const auto height = static_cast<std::int32_t>(little32(bytes, 22));
        // INT32_MIN is refused because negating it overflows. A height of -480 gives 480.
        if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
        return PixelSize{width, height < 0 ? -height : height};
    }
    return std::nullopt;
}

}  // namespace ombrix
