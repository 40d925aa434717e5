/*
 * Steps through a GIF's blocks by offset, reading only block headers through a WindowedReader.
 * Given 0, nextGifFrame starts after the screen descriptor and the global colour table. It skips
 * extension blocks by their sub-block chains and stops at the first image descriptor. It returns
 * that frame's position and size with the offset of the next block, which a caller passes back in
 * to walk on.
 */
#include "gif_frames.h"

#include <array>

namespace ombrix {

namespace {

constexpr std::uint64_t kScreenDescriptorBytes = 13;
constexpr std::uint64_t kFrameDescriptorBytes = 10;
constexpr unsigned char kFrameIntroducer = 0x2C;
constexpr unsigned char kExtensionIntroducer = 0x21;

// Skips a run of data sub-blocks starting at `at`; the offset after them, or 0 when cut short.
std::uint64_t skipSubBlocks(WindowedReader& file, std::uint64_t at, std::uint64_t limit) {
    while (at < limit) {
        const int size = file.byteAt(at);
        if (size < 0) return 0;
        // A size byte of n covers itself and n data bytes; a size of 0 ends the run.
        at += 1 + static_cast<std::uint64_t>(size);
        if (size == 0) return at;
    }
    return 0;
}

std::uint64_t colourTableBytes(int packed) {
    // Bit 7 marks a table whose entries number 2 to the power (low three bits + 1), three bytes
    // each: packed 0x85 gives 3 × 64 = 192.
    return (packed & 0x80) != 0 ? 3 * (std::uint64_t{2} << (packed & 0x07)) : 0;
}

}  // namespace

GifFrame nextGifFrame(WindowedReader& file, std::uint64_t at, std::uint64_t limit) {
    GifFrame frame;
    if (at == 0) {
        const int packed = file.byteAt(10);
        if (packed < 0) return frame;
        at = kScreenDescriptorBytes + colourTableBytes(packed);
    }
    while (at != 0 && at < limit) {
        const int introducer = file.byteAt(at);
        if (introducer == kExtensionIntroducer) {
            // Skips the introducer and the label byte before the sub-blocks.
            at = skipSubBlocks(file, at + 2, limit);
            continue;
        }
        if (introducer != kFrameIntroducer) return frame;
        std::array<unsigned char, kFrameDescriptorBytes> block{};
        if (!file.readExactly(at, block.data(), block.size())) {
            frame.kind = GifFrame::Kind::kCutShort;
            return frame;
        }
        frame.kind = GifFrame::Kind::kFrame;
        frame.left = littleEndian(&block[1], 2);
        frame.top = littleEndian(&block[3], 2);
        frame.width = littleEndian(&block[5], 2);
        frame.height = littleEndian(&block[7], 2);
        // The local colour table, then the code size byte, then the image data.
        frame.next = skipSubBlocks(file, at + block.size() + colourTableBytes(block[9]) + 1, limit);
        return frame;
    }
    return frame;
}

}  // namespace ombrix
