#pragma once
// Picture files made byte by byte for the header tests: the least of each format that its
// header reader needs.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "header_bytes.h"

namespace ombrix::test {

using Bytes = std::vector<unsigned char>;
// Byte by byte: mingw g++ 12 at -O3 warns wrongly about vector::insert of a braced list.
inline void append(Bytes& bytes, std::initializer_list<unsigned char> more) {
    for (const unsigned char byte : more) bytes.push_back(byte);
}

inline void put16(Bytes& bytes, unsigned value, bool bigEndian) {
    const auto high = static_cast<unsigned char>(value >> 8);
    const auto low = static_cast<unsigned char>(value & 0xFF);
    append(bytes, bigEndian ? std::initializer_list<unsigned char>{high, low}
                            : std::initializer_list<unsigned char>{low, high});
}

// A JPEG's start, its frame header (three components, 1x1 sampling) and its first scan's component count.
inline Bytes jpeg(unsigned char frameMarker, unsigned width, unsigned height, unsigned char scanComponents) {
    Bytes bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, frameMarker};
    put16(bytes, 8 + 3 * 3, true);
    bytes.push_back(8);
    put16(bytes, height, true);
    put16(bytes, width, true);
    bytes.push_back(3);
    for (unsigned char id = 1; id <= 3; ++id) append(bytes, {id, 0x11, 0});
    append(bytes, {0xFF, 0xDA, 0x00, 0x08, scanComponents});
    return bytes;
}

// jpeg()'s file with its first scan completed and `scans - 1` more after it, each run of
// entropy-coded bytes holding a stuffed 0xFF, a restart marker and fill bytes, and a table
// segment before every further scan; ended by EOI unless `ended` is false.
inline Bytes jpegScans(unsigned char frameMarker, unsigned width, unsigned height, unsigned char firstScanComponents,
                       std::uint32_t scans, bool ended = true) {
    Bytes bytes = jpeg(frameMarker, width, height, firstScanComponents);
    append(bytes, {0, 0, 0, 0, 0});  // the rest of the first scan's header
    const auto run = [&bytes] { append(bytes, {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0xFF, 0xFF}); };
    run();
    for (std::uint32_t scan = 1; scan < scans; ++scan) {
        append(bytes, {0xFF, 0xC4, 0x00, 0x04, 0x00, 0x00});
        append(bytes, {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
        run();
    }
    if (ended) append(bytes, {0xD9});
    return bytes;
}

inline Bytes gif(unsigned canvasWidth, unsigned canvasHeight, unsigned frameWidth, unsigned frameHeight) {
    Bytes bytes{'G', 'I', 'F', '8', '9', 'a'};
    put16(bytes, canvasWidth, false);
    put16(bytes, canvasHeight, false);
    append(bytes, {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});  // a two-colour table
    append(bytes, {0x21, 0xFE, 0x02, 'h', 'i', 0x00});      // a comment
    append(bytes, {0x2C, 0, 0, 0, 0});
    put16(bytes, frameWidth, false);
    put16(bytes, frameHeight, false);
    append(bytes, {0x00, 0x02, 0x00});
    return bytes;
}

inline Bytes bmp(std::int32_t width, std::int32_t height, unsigned bitsPerPixel) {
    Bytes bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[14] = 40;
    std::memcpy(&bytes[18], &width, 4);
    std::memcpy(&bytes[22], &height, 4);
    bytes[26] = 1;
    bytes[28] = static_cast<unsigned char>(bitsPerPixel);
    return bytes;
}

inline void put32(Bytes& bytes, std::uint32_t value, bool bigEndian) {
    put16(bytes, bigEndian ? value >> 16 : value & 0xFFFF, bigEndian);
    put16(bytes, bigEndian ? value & 0xFFFF : value >> 16, bigEndian);
}

inline Bytes png(std::uint32_t width, std::uint32_t height, unsigned char bitDepth) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    put32(bytes, width, true);
    put32(bytes, height, true);
    bytes.insert(bytes.end(), {bitDepth, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// png()'s file followed by a chunk of `type` holding `data`, `count` times, then IEND.
inline Bytes pngWithChunks(const char* type, const Bytes& data, int count) {
    Bytes bytes = png(64, 48, 8);
    for (int i = 0; i < count; ++i) {
        put32(bytes, static_cast<std::uint32_t>(data.size()), true);
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        append(bytes, {0, 0, 0, 0});
    }
    append(bytes, {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0});
    return bytes;
}

// A WebP file's RIFF header and the start of its first chunk, padded to 40 bytes.
inline Bytes webp(const char* chunk, const Bytes& data) {
    Bytes bytes(std::max<std::size_t>(20 + data.size(), 40), 0);
    std::memcpy(bytes.data(), "RIFF\0\0\0\0WEBP", 12);
    std::memcpy(&bytes[12], chunk, 4);
    bytes[16] = static_cast<unsigned char>(data.size());
    std::copy(data.begin(), data.end(), bytes.begin() + 20);
    return bytes;
}

inline Bytes lossyWebp(unsigned width, unsigned height) {
    Bytes data{0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A};
    put16(data, width, false);
    put16(data, height, false);
    return webp("VP8 ", data);
}

inline Bytes losslessWebp(std::uint32_t width, std::uint32_t height) {
    Bytes data{0x2F};
    put32(data, (width - 1) | ((height - 1) << 14), false);
    return webp("VP8L", data);
}

inline Bytes extendedWebp(std::uint32_t width, std::uint32_t height) {
    Bytes data(10, 0);
    data[0] = 0x12;
    for (int i = 0; i < 3; ++i) {
        data[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>((width - 1) >> (8 * i));
        data[7 + static_cast<std::size_t>(i)] = static_cast<unsigned char>((height - 1) >> (8 * i));
    }
    return webp("VP8X", data);
}

// A TIFF with one directory: width and height as LONGs, then 8-bit RGB in strips of `rowsPerStrip`.
inline Bytes tiff(bool bigEndian, std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip) {
    Bytes bytes = bigEndian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    put32(bytes, 8, bigEndian);
    const std::pair<unsigned, std::uint32_t> tags[] = {{256, width}, {257, height}, {258, 8}, {277, 3}, {278, rowsPerStrip}};
    put16(bytes, 5, bigEndian);
    for (const auto& [tag, value] : tags) {
        put16(bytes, tag, bigEndian);
        put16(bytes, 4, bigEndian);
        put32(bytes, 1, bigEndian);
        put32(bytes, value, bigEndian);
    }
    put32(bytes, 0, bigEndian);
    return bytes;
}

// An ISO-BMFF file's ftyp box naming `major` and the `compatible` brands (four letters each),
// then the start of an empty meta box.
inline Bytes ftyp(const char* major, std::initializer_list<const char*> compatible) {
    Bytes bytes;
    put32(bytes, static_cast<std::uint32_t>(16 + 4 * compatible.size()), true);
    append(bytes, {'f', 't', 'y', 'p'});
    bytes.insert(bytes.end(), major, major + 4);
    put32(bytes, 0, true);
    for (const char* brand : compatible) bytes.insert(bytes.end(), brand, brand + 4);
    append(bytes, {0, 0, 0, 12, 'm', 'e', 't', 'a', 0, 0, 0, 0});
    return bytes;
}

// A reader of `file`'s bytes, as the header reader takes one.
inline ReadAt readerOf(const Bytes& file) {
    return [&file](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) -> std::size_t {
        if (offset >= file.size()) return 0;
        // Below file.size() here, so it fits a size_t on a 32-bit build too.
        const auto at = static_cast<std::size_t>(offset);
        const std::size_t count = std::min<std::size_t>(bytes, file.size() - at);
        std::memcpy(buffer, file.data() + at, count);
        return count;
    };
}

}  // namespace ombrix::test
