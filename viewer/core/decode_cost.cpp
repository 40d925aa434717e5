#include "decode_cost.h"

#include "decode_cost_more.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

namespace ombrix {

namespace {

constexpr std::uint64_t kUnfit = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kBytesPerPixel = 4;
// Real files reach their frame header well before these; a file that does not is refused.
constexpr int kMaxJpegSegments = 1000;
constexpr std::uint64_t kMaxGifHeaderScanBytes = std::uint64_t{1} << 20;

std::uint32_t bigEndian16(const unsigned char* bytes) { return (std::uint32_t{bytes[0]} << 8) | bytes[1]; }
std::uint32_t littleEndian16(const unsigned char* bytes) { return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8); }
std::uint32_t littleEndian32(const unsigned char* bytes) {
    return littleEndian16(bytes) | (littleEndian16(bytes + 2) << 16);
}

bool readExactly(const ReadAt& read, std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
    return read(offset, buffer, bytes) == bytes;
}

std::uint64_t divideUp(std::uint64_t value, std::uint64_t by) { return (value + by - 1) / by; }

struct JpegFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool progressive = false;
    std::vector<std::array<std::uint32_t, 2>> sampling;  // per component: horizontal, vertical
};

// libjpeg keeps every component's DCT coefficients, 64 two-byte values a block, padded to whole MCUs.
std::uint64_t coefficientBytes(const JpegFrame& frame) {
    std::uint32_t maxH = 1;
    std::uint32_t maxV = 1;
    for (const auto& [h, v] : frame.sampling) {
        maxH = std::max(maxH, h);
        maxV = std::max(maxV, v);
    }
    std::uint64_t bytes = 0;
    for (const auto& [h, v] : frame.sampling) {
        const std::uint64_t blocksWide = divideUp(divideUp(std::uint64_t{frame.width} * h, maxH), 8);
        const std::uint64_t blocksHigh = divideUp(divideUp(std::uint64_t{frame.height} * v, maxV), 8);
        bytes += divideUp(blocksWide, h) * h * divideUp(blocksHigh, v) * v * 64 * 2;
    }
    return bytes;
}

bool isFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<JpegFrame> readJpegFrame(const ReadAt& read, std::uint64_t at, std::uint32_t length, unsigned char marker) {
    std::array<unsigned char, 6> head{};
    if (length < 8 || !readExactly(read, at, head.data(), head.size())) return std::nullopt;
    JpegFrame frame;
    frame.height = bigEndian16(&head[1]);
    frame.width = bigEndian16(&head[3]);
    // Baseline and extended frames decode in one pass; every other kind keeps the whole image.
    frame.progressive = marker != 0xC0 && marker != 0xC1;
    const std::uint32_t components = head[5];
    if (components == 0 || length < 8 + 3 * components) return std::nullopt;
    std::vector<unsigned char> specs(3 * std::size_t{components});
    if (!readExactly(read, at + head.size(), specs.data(), specs.size())) return std::nullopt;
    for (std::size_t i = 0; i < components; ++i) {
        const std::uint32_t h = specs[3 * i + 1] >> 4;
        const std::uint32_t v = specs[3 * i + 1] & 0x0F;
        if (h == 0 || v == 0) return std::nullopt;
        frame.sampling.push_back({h, v});
    }
    return frame;
}

std::uint64_t jpegCost(const ReadAt& read, std::uint64_t shownPixels) {
    std::uint64_t at = 2;
    std::optional<JpegFrame> frame;
    for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
        std::array<unsigned char, 4> head{};
        if (!readExactly(read, at, head.data(), 2) || head[0] != 0xFF) return kUnfit;
        const unsigned char marker = head[1];
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9 || !readExactly(read, at + 2, head.data() + 2, 2)) return kUnfit;
        const std::uint32_t length = bigEndian16(&head[2]);
        if (length < 2) return kUnfit;
        if (isFrameMarker(marker)) {
            frame = readJpegFrame(read, at + 4, length, marker);
            if (!frame) return kUnfit;
        }
        if (marker == 0xDA) {
            unsigned char scanComponents = 0;
            if (!frame || !readExactly(read, at + 4, &scanComponents, 1)) return kUnfit;
            // A sequential file whose first scan leaves out a component is decoded in several passes.
            const bool wholeImage = frame->progressive || scanComponents < frame->sampling.size();
            const std::uint64_t natural = std::uint64_t{frame->width} * frame->height;
            // The decoder scales by up to 1/8 a side; the result is scaled again to the shown size.
            const std::uint64_t output = kBytesPerPixel * (std::max(shownPixels, divideUp(natural, 64)) + shownPixels);
            return (wholeImage ? coefficientBytes(*frame) : 0) + output;
        }
        at += 2 + length;
    }
    return kUnfit;
}

// Skips a run of GIF data sub-blocks starting at `at`; the offset after them, or nullopt.
std::optional<std::uint64_t> skipSubBlocks(const ReadAt& read, std::uint64_t at) {
    while (at < kMaxGifHeaderScanBytes) {
        unsigned char size = 0;
        if (!readExactly(read, at, &size, 1)) return std::nullopt;
        at += 1 + std::uint64_t{size};
        if (size == 0) return at;
    }
    return std::nullopt;
}

std::uint64_t gifCost(const ReadAt& read, std::uint64_t shownPixels) {
    std::array<unsigned char, 13> screen{};
    if (!readExactly(read, 0, screen.data(), screen.size())) return kUnfit;
    const std::uint64_t canvas = std::uint64_t{littleEndian16(&screen[6])} * littleEndian16(&screen[8]);
    std::uint64_t at = screen.size();
    if (screen[10] & 0x80) at += 3 * (std::uint64_t{2} << (screen[10] & 0x07));
    while (at < kMaxGifHeaderScanBytes) {
        std::array<unsigned char, 10> block{};
        if (!readExactly(read, at, block.data(), 1)) return kUnfit;
        if (block[0] == 0x2C) {
            if (!readExactly(read, at, block.data(), block.size())) return kUnfit;
            // The decoder walks the first frame's own rectangle, whatever the canvas says.
            const std::uint64_t frame = std::uint64_t{littleEndian16(&block[5])} * littleEndian16(&block[7]);
            return kBytesPerPixel * (canvas + frame + shownPixels);
        }
        if (block[0] != 0x21) return kUnfit;
        const auto next = skipSubBlocks(read, at + 2);
        if (!next) return kUnfit;
        at = *next;
    }
    return kUnfit;
}

std::uint64_t bmpCost(const ReadAt& read, std::uint64_t shownPixels) {
    std::array<unsigned char, 30> head{};
    if (!readExactly(read, 0, head.data(), 18)) return kUnfit;
    const std::uint32_t infoSize = littleEndian32(&head[14]);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    if (infoSize == 12) {
        if (!readExactly(read, 0, head.data(), 26)) return kUnfit;
        width = littleEndian16(&head[18]);
        height = littleEndian16(&head[20]);
        bitsPerPixel = littleEndian16(&head[24]);
    } else {
        if (!readExactly(read, 0, head.data(), head.size())) return kUnfit;
        const auto signedWidth = static_cast<std::int32_t>(littleEndian32(&head[18]));
        const auto signedHeight = static_cast<std::int32_t>(littleEndian32(&head[22]));
        width = static_cast<std::uint64_t>(std::max<std::int64_t>(signedWidth, 0));
        height = static_cast<std::uint64_t>(signedHeight < 0 ? -std::int64_t{signedHeight} : signedHeight);
        bitsPerPixel = littleEndian16(&head[28]);
    }
    const std::uint64_t natural = width * height;
    const std::uint64_t decoded = natural * (bitsPerPixel <= 8 ? 1 : kBytesPerPixel);
    // The decoder has no scaled read: the whole image is made, then turned to 32 bits and scaled.
    const std::uint64_t scaling = shownPixels == natural ? 0 : kBytesPerPixel * natural;
    return decoded + scaling + kBytesPerPixel * shownPixels;
}

}  // namespace

std::optional<std::uint64_t> decodeCostBytes(const ReadAt& read, std::uint64_t shownPixels) {
    std::array<unsigned char, 6> magic{};
    const std::size_t got = read(0, magic.data(), magic.size());
    if (got >= 2 && magic[0] == 0xFF && magic[1] == 0xD8) return jpegCost(read, shownPixels);
    if (got >= 6 && (std::string_view(reinterpret_cast<const char*>(magic.data()), 6) == "GIF87a" ||
                     std::string_view(reinterpret_cast<const char*>(magic.data()), 6) == "GIF89a"))
        return gifCost(read, shownPixels);
    if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') return bmpCost(read, shownPixels);
    return moreFormatsCostBytes(read, shownPixels);
}

}  // namespace ombrix
