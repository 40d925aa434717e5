// Walking a GIF from frame to frame, the bytes an animation's reader may read, and each
// frame judged against the decode budget.

#include <gtest/gtest.h>

#include <vector>

#include "animation_budget.h"
#include "gif_frames.h"
#include "picture_bytes.h"

using namespace ombrix;
using namespace ombrix::test;

namespace {

constexpr std::uint64_t kShownPixels = std::uint64_t{1024} * 768;
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// gif()'s canvas and first frame, then frames of the given sizes (a comment before each), then the trailer.
Bytes gifOfFrames(unsigned canvasWidth, unsigned canvasHeight,
                  const std::vector<std::pair<unsigned, unsigned>>& later) {
    Bytes bytes = gif(canvasWidth, canvasHeight, canvasWidth, canvasHeight);
    for (const auto& [width, height] : later) {
        append(bytes, {0x21, 0xFE, 0x01, '!', 0x00, 0x2C, 0, 0, 0, 0});
        put16(bytes, width, false);
        put16(bytes, height, false);
        append(bytes, {0x00, 0x02, 0x01, 0x44, 0x00});
    }
    bytes.push_back(0x3B);
    return bytes;
}

}  // namespace

TEST(GifFrames, WalksEachFrameInTurnUntilTheTrailerOrTheLimit) {
    const Bytes file = gifOfFrames(64, 48, {{8000, 8000}, {65535, 1}});
    const ReadAt read = readerOf(file);
    WindowedReader walk(read);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> sizes;
    std::uint64_t at = 0;
    for (GifFrame frame = nextGifFrame(walk, at, file.size()); frame.kind == GifFrame::Kind::kFrame;
         frame = nextGifFrame(walk, at, file.size())) {
        sizes.emplace_back(frame.width, frame.height);
        ASSERT_NE(frame.next, 0U);
        at = frame.next;
    }
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected{{64, 48}, {8000, 8000}, {65535, 1}};
    EXPECT_EQ(sizes, expected);

    // A frame past the limit is not looked at; one whose descriptor is cut short is told apart.
    const GifFrame first = nextGifFrame(walk, 0, file.size());
    EXPECT_EQ(nextGifFrame(walk, first.next, first.next + 4).kind, GifFrame::Kind::kNone);
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(first.next + 8));
    const ReadAt readCut = readerOf(cut);
    WindowedReader walkCut(readCut);
    EXPECT_EQ(nextGifFrame(walkCut, first.next, cut.size()).kind, GifFrame::Kind::kCutShort);
}

TEST(AnimationBudget, AWebpReaderHoldsItsRiffChunkAndAGifReaderNothing) {
    Bytes webp = extendedWebp(64, 48);
    const std::uint64_t riff = webp.size();
    put32(webp, 0, false);  // what follows the picture is no part of it
    webp[4] = static_cast<unsigned char>(riff - 8);
    const ReaderBytes tailed = planReaderBytes(readPictureHeader(readerOf(webp)), readerOf(webp), 8 * kMiB);
    EXPECT_EQ(tailed.readableBytes, riff);
    EXPECT_EQ(tailed.heldBytes, riff);

    // A RIFF size beyond the file: the file is all there is.
    webp[7] = 0x40;
    const ReaderBytes claiming = planReaderBytes(readPictureHeader(readerOf(webp)), readerOf(webp), webp.size());
    EXPECT_EQ(claiming.readableBytes, webp.size());

    const Bytes gifFile = gifOfFrames(64, 48, {{64, 48}});
    const ReaderBytes streamed = planReaderBytes(readPictureHeader(readerOf(gifFile)), readerOf(gifFile), 9 * kMiB);
    EXPECT_EQ(streamed.readableBytes, 9 * kMiB);
    EXPECT_EQ(streamed.heldBytes, 0U);
}

TEST(AnimationBudget, JudgesEachFrameByItsOwnSizeAndTheBytesHeld) {
    const PictureHeader gifHeader = readPictureHeader(readerOf(gifOfFrames(64, 48, {{64, 48}})));
    EXPECT_EQ(frameRefusal(gifHeader, 8000, 8000, kShownPixels, {kMiB, 0}), "");
    EXPECT_EQ(frameRefusal(gifHeader, 65535, 65535, kShownPixels, {kMiB, 0}),
              "decoding it would take more than 512 MiB");

    const PictureHeader webpHeader = readPictureHeader(readerOf(extendedWebp(64, 48)));
    EXPECT_EQ(frameRefusal(webpHeader, 64, 48, kShownPixels, {400 * kMiB, 400 * kMiB}), "");
    EXPECT_EQ(frameRefusal(webpHeader, 64, 48, kShownPixels, {600 * kMiB, 600 * kMiB}),
              "decoding it would take more than 512 MiB");
    // What the frame's decode takes counts the bytes held, for its turn among large decodes.
    EXPECT_GT(frameCostBytes(webpHeader, 64, 48, kShownPixels, {400 * kMiB, 400 * kMiB}), 400 * kMiB);
    EXPECT_GT(frameCostBytes(gifHeader, 8000, 8000, kShownPixels, {kMiB, 0}), std::uint64_t{4} * 8000 * 8000);
}
