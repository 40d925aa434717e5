/*
 * Estimates a PNG, WebP or TIFF decode's memory from header fields near the file's start, read
 * through the caller's ReadAt. moreFormatsCostBytes matches a signature and passes the reader to
 * one format's function. That function rereads its header from offset zero and adds its decoder's
 * buffers to four bytes per shown pixel. Unreadable or implausible fields give kUnfit, and times
 * and plus saturate rather than wrap.
 */
#include "decode_cost_more.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace ombrix {

namespace {

// The cost of a damaged or overflowing header: the largest 64-bit value, above any budget and
// unchanged by plus.
constexpr std::uint64_t kUnfit = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kBytesPerPixel = 4;
// Real files hold a few dozen tags in their first directory; more is damage.
constexpr std::uint32_t kMaxTiffTags = 4096;

std::uint32_t bigEndian32(const unsigned char* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}
std::uint32_t littleEndian16(const unsigned char* b) { return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8); }
std::uint32_t littleEndian24(const unsigned char* b) { return littleEndian16(b) | (std::uint32_t{b[2]} << 16); }
std::uint32_t littleEndian32(const unsigned char* b) { return littleEndian16(b) | (littleEndian16(b + 2) << 16); }

// Headers may claim sizes whose products overflow: those saturate, and cost more than any budget.
std::uint64_t times(std::uint64_t a, std::uint64_t b) { return a != 0 && b > kUnfit / a ? kUnfit : a * b; }
// Saturating sum: once any term is kUnfit, the total stays kUnfit.
std::uint64_t plus(std::uint64_t a, std::uint64_t b) { return b > kUnfit - a ? kUnfit : a + b; }

// A short read, as in a truncated file, counts as failure, so a cut-off header is treated as
// damage.
bool readExactly(const ReadAt& read, std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
    return read(offset, buffer, bytes) == bytes;
}

// There is no bounds check, so callers first make sure text.size() bytes were read; a string_view
// built with an explicit length lets the TIFF signatures compare their NUL bytes.
bool startsWith(const unsigned char* bytes, std::string_view text) {
    return std::memcmp(bytes, text.data(), text.size()) == 0;
}

// Reads the signature plus IHDR's length, type and thirteen data bytes: width at 16, height at 20,
// bit depth at 24. For example, 6000 x 4000 at eight bits shown at 2 megapixels costs 24e6 x 4 +
// 2e6 x 4 = 104,000,000 bytes.
std::uint64_t pngCost(const ReadAt& read, std::uint64_t shownPixels) {
    std::array<unsigned char, 29> head{};
    if (!readExactly(read, 0, head.data(), head.size()) || !startsWith(&head[12], "IHDR")) return kUnfit;
    const std::uint64_t natural = std::uint64_t{bigEndian32(&head[16])} * bigEndian32(&head[20]);
    const bool deep = head[24] == 16;
    // Sixteen bits a channel decode to eight bytes a pixel, then turn to four for scaling.
    const std::uint64_t decoded = times(natural, deep ? 3 * kBytesPerPixel : kBytesPerPixel);
    return plus(decoded, kBytesPerPixel * shownPixels);
}

// The first chunk's type at offset 12 decides how width and height are stored; any other chunk
// type, or a bad signature inside a known one, gives kUnfit.
std::uint64_t webpCost(const ReadAt& read, std::uint64_t shownPixels) {
    std::array<unsigned char, 30> head{};
    if (!readExactly(read, 0, head.data(), head.size())) return kUnfit;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (startsWith(&head[12], "VP8 ")) {
        // A lossy chunk must carry the key frame's start code; each side is a 14-bit field, with
        // its top two bits dropped.
        if (head[23] != 0x9D || head[24] != 0x01 || head[25] != 0x2A) return kUnfit;
        width = littleEndian16(&head[26]) & 0x3FFF;
        height = littleEndian16(&head[28]) & 0x3FFF;
    } else if (startsWith(&head[12], "VP8L")) {
        // A lossless chunk's signature byte is followed by width-1 and height-1 in 14 bits each,
        // so each side runs from 1 to 16384.
        if (head[20] != 0x2F) return kUnfit;
        const std::uint32_t bits = littleEndian32(&head[21]);
        width = (bits & 0x3FFF) + 1;
        height = ((bits >> 14) & 0x3FFF) + 1;
    } else if (startsWith(&head[12], "VP8X")) {
        width = std::uint64_t{littleEndian24(&head[24])} + 1;
        height = std::uint64_t{littleEndian24(&head[27])} + 1;
    } else {
        return kUnfit;
    }
    // The canvas the frames are put together on, a frame (at most the canvas) and the decoder's
    // own whole-image buffer for lossless pictures.
    return plus(3 * kBytesPerPixel * width * height, kBytesPerPixel * shownPixels);
}

// Reads TIFF fields at absolute offsets in the byte order the signature chose, giving nullopt on a
// short read; it holds the caller's reader by reference.
struct TiffReader {
    const ReadAt& read;
    bool bigEndian;

    std::optional<std::uint32_t> at16(std::uint64_t offset) const {
        std::array<unsigned char, 2> b{};
        if (!readExactly(read, offset, b.data(), b.size())) return std::nullopt;
        return bigEndian ? (std::uint32_t{b[0]} << 8) | b[1] : littleEndian16(b.data());
    }
    std::optional<std::uint32_t> at32(std::uint64_t offset) const {
        std::array<unsigned char, 4> b{};
        if (!readExactly(read, offset, b.data(), b.size())) return std::nullopt;
        return bigEndian ? bigEndian32(b.data()) : littleEndian32(b.data());
    }
};

// The defaults stand for absent tags: one bit, one sample, and rows per strip large enough that
// the whole image is one strip; a zero tile side means strips.
struct TiffImage {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bitsPerSample = 1;
    std::uint64_t samplesPerPixel = 1;
    std::uint64_t rowsPerStrip = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t tileWidth = 0;
    std::uint64_t tileHeight = 0;
};

// The value of a one-value SHORT or LONG tag; the first of several for BitsPerSample is enough.
std::optional<std::uint64_t> tagValue(const TiffReader& tiff, std::uint64_t entry, std::uint32_t type,
                                      std::uint32_t count) {
    // A SHORT with one or two values sits in the entry's value bytes at entry+8; with more, those
    // bytes are an offset and only the first value is read. A LONG is accepted only as a single
    // value.
    if (type == 3 && count <= 2) return tiff.at16(entry + 8);
    if (type == 4 && count == 1) return tiff.at32(entry + 8);
    if (type == 3) {
        const auto offset = tiff.at32(entry + 8);
        if (!offset) return std::nullopt;
        return tiff.at16(*offset);
    }
    return std::nullopt;
}

std::uint64_t tiffCost(const ReadAt& read, bool bigEndian, std::uint64_t shownPixels) {
    const TiffReader tiff{read, bigEndian};
    const auto directory = tiff.at32(4);
    const auto tags = directory ? tiff.at16(*directory) : std::nullopt;
    // Capping the stated count bounds the loop at 4096 twelve-byte entries, whatever the file
    // claims.
    if (!tags || *tags > kMaxTiffTags) return kUnfit;
    TiffImage image;
    for (std::uint32_t i = 0; i < *tags; ++i) {
        const std::uint64_t entry = *directory + 2 + 12 * std::uint64_t{i};
        const auto tag = tiff.at16(entry);
        const auto type = tiff.at16(entry + 2);
        const auto count = tiff.at32(entry + 4);
        if (!tag || !type || !count) return kUnfit;
        std::uint64_t* field = nullptr;
        switch (*tag) {
            case 256: field = &image.width; break;
            case 257: field = &image.height; break;
            case 258: field = &image.bitsPerSample; break;
            case 277: field = &image.samplesPerPixel; break;
            case 278: field = &image.rowsPerStrip; break;
            case 322: field = &image.tileWidth; break;
            case 323: field = &image.tileHeight; break;
            default: continue;
        }
        const auto value = tagValue(tiff, entry, *type, *count);
        if (!value) return kUnfit;
        *field = *value;
    }
    const std::uint64_t natural = times(image.width, image.height);
    // A zero side, a sample of 0 or over 64 bits, or over 16 samples counts as damage; this keeps
    // bitsPerPixel at most 1024.
    if (natural == 0 || image.bitsPerSample == 0 || image.bitsPerSample > 64 || image.samplesPerPixel > 16)
        return kUnfit;
    const std::uint64_t bitsPerPixel = image.bitsPerSample * image.samplesPerPixel;
    // Without tiles the decoder reads a strip at a time; a file with one strip keeps the whole image twice.
    const std::uint64_t blockPixels = image.tileWidth && image.tileHeight
                                          ? times(image.tileWidth, image.tileHeight)
                                          : times(image.width, std::min(image.rowsPerStrip, image.height));
    // The byte count is rounded down, then one byte is added. For example, 4000 wide with 16 rows
    // a strip at 24 bits a pixel gives 64,000 x 24 / 8 + 1 = 192,001.
    const std::uint64_t block = times(blockPixels, bitsPerPixel) / 8 + 1;
    const std::uint64_t decoded = times(natural, image.bitsPerSample > 8 ? 2 * kBytesPerPixel : kBytesPerPixel);
    return plus(plus(decoded, block), kBytesPerPixel * shownPixels);
}

}  // namespace

// A file shorter than a signature matches none of them and gets nullopt, the same as an unknown
// format.
std::optional<std::uint64_t> moreFormatsCostBytes(const ReadAt& read, std::uint64_t shownPixels) {
    std::array<unsigned char, 16> magic{};
    const std::size_t got = read(0, magic.data(), magic.size());
    if (got >= 8 && startsWith(magic.data(), "\x89PNG\r\n\x1a\n")) return pngCost(read, shownPixels);
    if (got >= 12 && startsWith(magic.data(), "RIFF") && startsWith(&magic[8], "WEBP")) return webpCost(read, shownPixels);
    if (got >= 4 && startsWith(magic.data(), std::string_view("II*\0", 4))) return tiffCost(read, false, shownPixels);
    if (got >= 4 && startsWith(magic.data(), std::string_view("MM\0*", 4))) return tiffCost(read, true, shownPixels);
    return std::nullopt;
}

}  // namespace ombrix
