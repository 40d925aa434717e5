// Judging a decode from the picture's header: what fits the budget and what is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "decode_cost.h"

using namespace ombrix;

namespace {

using Bytes = std::vector<unsigned char>;
constexpr std::uint64_t kShownPixels = 1024 * 768;

enum class Verdict { kFits, kRefused, kNotJudged };

// Byte by byte: mingw g++ 12 at -O3 warns wrongly about vector::insert of a braced list.
void append(Bytes& bytes, std::initializer_list<unsigned char> more) {
    for (const unsigned char byte : more) bytes.push_back(byte);
}

void put16(Bytes& bytes, unsigned value, bool bigEndian) {
    const auto high = static_cast<unsigned char>(value >> 8);
    const auto low = static_cast<unsigned char>(value & 0xFF);
    append(bytes, bigEndian ? std::initializer_list<unsigned char>{high, low}
                            : std::initializer_list<unsigned char>{low, high});
}

// A JPEG's start, its frame header (three components, 1x1 sampling) and its first scan's component count.
Bytes jpeg(unsigned char frameMarker, unsigned width, unsigned height, unsigned char scanComponents) {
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

Bytes gif(unsigned canvasWidth, unsigned canvasHeight, unsigned frameWidth, unsigned frameHeight) {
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

Bytes bmp(std::int32_t width, std::int32_t height, unsigned bitsPerPixel) {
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

void put32(Bytes& bytes, std::uint32_t value, bool bigEndian) {
    put16(bytes, bigEndian ? value >> 16 : value & 0xFFFF, bigEndian);
    put16(bytes, bigEndian ? value & 0xFFFF : value >> 16, bigEndian);
}

Bytes png(std::uint32_t width, std::uint32_t height, unsigned char bitDepth) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    put32(bytes, width, true);
    put32(bytes, height, true);
    bytes.insert(bytes.end(), {bitDepth, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// A WebP file's RIFF header and the start of its first chunk, padded to 40 bytes.
Bytes webp(const char* chunk, const Bytes& data) {
    Bytes bytes(std::max<std::size_t>(20 + data.size(), 40), 0);
    std::memcpy(bytes.data(), "RIFF\0\0\0\0WEBP", 12);
    std::memcpy(&bytes[12], chunk, 4);
    bytes[16] = static_cast<unsigned char>(data.size());
    std::copy(data.begin(), data.end(), bytes.begin() + 20);
    return bytes;
}

Bytes lossyWebp(unsigned width, unsigned height) {
    Bytes data{0x10, 0x02, 0x00, 0x9D, 0x01, 0x2A};
    put16(data, width, false);
    put16(data, height, false);
    return webp("VP8 ", data);
}

Bytes losslessWebp(std::uint32_t width, std::uint32_t height) {
    Bytes data{0x2F};
    put32(data, (width - 1) | ((height - 1) << 14), false);
    return webp("VP8L", data);
}

Bytes extendedWebp(std::uint32_t width, std::uint32_t height) {
    Bytes data(10, 0);
    data[0] = 0x12;
    for (int i = 0; i < 3; ++i) {
        data[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>((width - 1) >> (8 * i));
        data[7 + static_cast<std::size_t>(i)] = static_cast<unsigned char>((height - 1) >> (8 * i));
    }
    return webp("VP8X", data);
}

// A TIFF with one directory: width and height as LONGs, then 8-bit RGB in strips of `rowsPerStrip`.
Bytes tiff(bool bigEndian, std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip) {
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

Verdict judge(const Bytes& file) {
    const ReadAt read = [&file](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) -> std::size_t {
        if (offset >= file.size()) return 0;
        const std::size_t count = std::min<std::size_t>(bytes, file.size() - offset);
        std::memcpy(buffer, file.data() + offset, count);
        return count;
    };
    const auto cost = decodeCostBytes(read, kShownPixels);
    if (!cost) return Verdict::kNotJudged;
    return *cost <= kDecodeBudgetBytes ? Verdict::kFits : Verdict::kRefused;
}

struct Case {
    const char* name;
    Bytes file;
    Verdict verdict;
};

}  // namespace

TEST(DecodeCost, JudgesEachFormatByWhatItsDecoderKeeps) {
    const Case cases[] = {
        {"baseline JPEG at the format's largest size: one pass, scaled in the decoder",
         jpeg(0xC0, 65535, 65535, 3), Verdict::kFits},
        {"progressive JPEG of 36 megapixels", jpeg(0xC2, 6000, 6000, 1), Verdict::kFits},
        {"progressive JPEG of 400 megapixels", jpeg(0xC2, 20000, 20000, 1), Verdict::kRefused},
        {"sequential JPEG scanned a component at a time", jpeg(0xC0, 20000, 20000, 1), Verdict::kRefused},
        {"extended sequential JPEG (SOF1) of 400 megapixels: one pass, as baseline", jpeg(0xC1, 20000, 20000, 3),
         Verdict::kFits},
        {"JPEG that ends before its frame header", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}, Verdict::kRefused},
        {"GIF whose frame matches its canvas", gif(1000, 1000, 1000, 1000), Verdict::kFits},
        {"GIF whose frame is far larger than its canvas", gif(100, 100, 65535, 65535), Verdict::kRefused},
        {"GIF whose canvas is too large", gif(65535, 65535, 10, 10), Verdict::kRefused},
        {"GIF with no frame", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, Verdict::kRefused},
        {"BMP of 12 megapixels in colour", bmp(4000, -3000, 24), Verdict::kFits},
        {"palette BMP of 132 megapixels", bmp(11500, 11500, 8), Verdict::kRefused},
        {"a format of no decoder of ours: left to Qt's own limit", Bytes{'P', '6', '\n', '1', ' ', '1'},
         Verdict::kNotJudged},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.file), c.verdict) << c.name;
}

TEST(DecodeCost, JudgesPngWebpAndTiffByTheirFullSizeDecode) {
    const Case cases[] = {
        {"PNG of 12 megapixels", png(4000, 3000, 8), Verdict::kFits},
        {"PNG claiming 50000 x 50000", png(50000, 50000, 8), Verdict::kRefused},
        {"PNG claiming the largest size the field holds", png(0xFFFFFFFF, 0xFFFFFFFF, 16), Verdict::kRefused},
        {"16-bit PNG of 12 megapixels", png(4000, 3000, 16), Verdict::kFits},
        {"16-bit PNG of 50 megapixels", png(8000, 6250, 16), Verdict::kRefused},
        {"PNG cut off inside its header", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, Verdict::kRefused},
        {"lossy WebP of 12 megapixels", lossyWebp(4000, 3000), Verdict::kFits},
        {"lossy WebP at the format's largest size", lossyWebp(16383, 16383), Verdict::kRefused},
        {"lossless WebP of 1 megapixel", losslessWebp(1000, 1000), Verdict::kFits},
        {"lossless WebP at the format's largest size", losslessWebp(16384, 16384), Verdict::kRefused},
        {"animated WebP canvas of 2 megapixels", extendedWebp(1920, 1080), Verdict::kFits},
        {"WebP canvas claiming 100000 x 100000", extendedWebp(100000, 100000), Verdict::kRefused},
        {"WebP with an unknown first chunk", webp("ABCD", Bytes(10, 0)), Verdict::kRefused},
        {"little-endian TIFF in strips", tiff(false, 4000, 3000, 16), Verdict::kFits},
        {"big-endian TIFF in strips", tiff(true, 4000, 3000, 16), Verdict::kFits},
        {"TIFF of 12 megapixels in one strip", tiff(false, 4000, 3000, 3000), Verdict::kFits},
        {"8-bit TIFF of 100 megapixels: four bytes a pixel, not the eight of 16-bit samples",
         tiff(false, 10000, 10000, 16), Verdict::kFits},
        {"TIFF claiming 50000 x 50000", tiff(true, 50000, 50000, 1), Verdict::kRefused},
        {"TIFF whose size overflows", tiff(false, 0xFFFFFFFF, 0xFFFFFFFF, 1), Verdict::kRefused},
        {"TIFF without a size", tiff(false, 0, 0, 1), Verdict::kRefused},
        {"TIFF whose directory lies past its end", Bytes{'I', 'I', 42, 0, 0xFF, 0xFF, 0, 0}, Verdict::kRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.file), c.verdict) << c.name;
}
