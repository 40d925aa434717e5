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
        {"JPEG that ends before its frame header", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}, Verdict::kRefused},
        {"GIF whose frame matches its canvas", gif(1000, 1000, 1000, 1000), Verdict::kFits},
        {"GIF whose frame is far larger than its canvas", gif(100, 100, 65535, 65535), Verdict::kRefused},
        {"GIF whose canvas is too large", gif(65535, 65535, 10, 10), Verdict::kRefused},
        {"GIF with no frame", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, Verdict::kRefused},
        {"BMP of 12 megapixels in colour", bmp(4000, -3000, 24), Verdict::kFits},
        {"palette BMP of 132 megapixels", bmp(11500, 11500, 8), Verdict::kRefused},
        {"PNG: left to the decoder's own limit", Bytes{0x89, 'P', 'N', 'G', '\r', '\n'}, Verdict::kNotJudged},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.file), c.verdict) << c.name;
}
