// Judging a decode from the picture's header: what fits the budget and what is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "decode_cost.h"
#include "picture_header.h"
#include "picture_bytes.h"

using namespace ombrix;
using namespace ombrix::test;

namespace {

// The picture is shown at 786,432 pixels. The boundary test below counts four bytes for each,
// 3,145,728 bytes, beside the decoder's own cost.
constexpr std::uint64_t kShownPixels = 1024 * 768;

// kNotJudged is for bytes whose header is not recognized; decodeRefusal is never asked about
// those.
enum class Verdict { kFits, kRefused, kNotJudged };

// Only the header's bytes are read, with no file size, so the format and dimensions alone decide;
// an empty refusal means the decode fits. The default model is the scaling JPEG decoder.
Verdict judge(const Bytes& file, DecoderModel decoder = DecoderModel::kScalingJpeg) {
    const PictureHeader header = readPictureHeader(readerOf(file));
    if (!header.known()) return Verdict::kNotJudged;
    return decodeRefusal(header, decoder, kShownPixels).empty() ? Verdict::kFits : Verdict::kRefused;
}

struct Case {
    const char* name;
    Bytes file;
    Verdict verdict;
};

}  // namespace

// Judgement follows what each decoder keeps. A baseline JPEG of 65535 x 65535 fits because it is
// scaled while decoding, while a progressive one of 20000 x 20000 is refused. A recognized header
// that cannot be read is refused, but bytes of no known format are left unjudged.
TEST(DecodeCost, JudgesEachFormatByWhatItsDecoderKeeps) {
    // Read as the palette row's name puts it, a byte a pixel and then four: 10000 x 10000 x 5 =
    // 500,000,000 bytes plus 3,145,728 shown stays under 536,870,912, while 11500 x 11500 x 5 =
    // 661,250,000 does not.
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
        {"palette BMP of 100 megapixels: a byte a pixel until it is turned to 32 bits", bmp(10000, 10000, 8),
         Verdict::kFits},
        {"BMP of 100 megapixels in colour", bmp(10000, 10000, 24), Verdict::kRefused},
        {"palette BMP of 132 megapixels", bmp(11500, 11500, 8), Verdict::kRefused},
        {"a format of no decoder of ours: left to Qt's own limit", Bytes{'P', '6', '\n', '1', ' ', '1'},
         Verdict::kNotJudged},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.file), c.verdict) << c.name;
}

// No scaling is assumed for PNG, WebP or TIFF. Sizes near a field's largest value, and a TIFF
// whose width times height overflows, must come out refused rather than wrap to a small cost.
TEST(DecodeCost, JudgesPngWebpAndTiffByTheirFullSizeDecode) {
    // The last tiff argument equals the height in the one-strip row, so it is not a sample depth.
    // The 100-megapixel row fits at four bytes a pixel: 400,000,000 plus 3,145,728 is under
    // 536,870,912.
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
    // A recognized but broken header, such as a TIFF with no size or with its directory past the
    // end, gets a refusal, never kNotJudged.
    for (const Case& c : cases) EXPECT_EQ(judge(c.file), c.verdict) << c.name;
}

// Each row gives a verdict for both decoder models; only the 65535-pixel baseline JPEG differs
// between them.
TEST(DecodeCost, BothDecodersShowWhatCamerasMakeAndRefuseWhatWouldWrap) {
    // A 32-bit BMP this wide and 1024 high takes eight bytes a pixel, then the shown picture's
    // four: the budget to the byte, in either decoder.
    constexpr std::int32_t kEdgeWidth = 65152;
    struct Row {
        const char* name;
        Bytes file;
        Verdict scaling;
        Verdict whole;
    };
    // 2^30 x 2^31 = 2^61 pixels, at eight bytes each, makes 2^64, which a 64-bit count wraps to 0,
    // yet the row must be refused. INT32_MIN as height makes a top-down BMP, counted by the
    // height's magnitude as with -3000 above.
    const Row rows[] = {
        {"35-megapixel baseline JPEG", jpeg(0xC0, 7000, 5000, 3), Verdict::kFits, Verdict::kFits},
        {"35-megapixel progressive JPEG", jpeg(0xC2, 7000, 5000, 1), Verdict::kFits, Verdict::kFits},
        {"72-megapixel baseline JPEG", jpeg(0xC0, 9000, 8000, 3), Verdict::kFits, Verdict::kFits},
        {"36-megapixel GIF", gif(6000, 6000, 6000, 6000), Verdict::kFits, Verdict::kFits},
        {"400-megapixel progressive JPEG", jpeg(0xC2, 20000, 20000, 1), Verdict::kRefused, Verdict::kRefused},
        {"baseline JPEG at the format's largest size: whole only where the decoder cannot scale",
         jpeg(0xC0, 65535, 65535, 3), Verdict::kFits, Verdict::kRefused},
        {"BMP of 2^30 x 2^31 whose cost would wrap past 2^64", bmp(1 << 30, INT32_MIN, 32), Verdict::kRefused,
         Verdict::kRefused},
        {"GIF whose first frame is far larger than its screen", gif(100, 100, 65535, 65535), Verdict::kRefused,
         Verdict::kRefused},
        {"32-bit BMP whose decode takes the budget exactly", bmp(kEdgeWidth, 1024, 32), Verdict::kFits,
         Verdict::kFits},
        {"the same BMP a row higher", bmp(kEdgeWidth, 1025, 32), Verdict::kRefused, Verdict::kRefused},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(judge(row.file, DecoderModel::kScalingJpeg), row.scaling) << row.name;
        EXPECT_EQ(judge(row.file, DecoderModel::kWholeImage), row.whole) << row.name;
    }
    // One byte of the file held whole beside that decode is one byte past the budget.
    const PictureHeader edge = readPictureHeader(readerOf(bmp(kEdgeWidth, 1024, 32)));
    // 65152 x 1024 x 8 = 533,725,184, plus 3,145,728 shown, is 536,870,912 exactly. The next row
    // up adds 65152 x 8 = 521,216 and is refused.
    for (const DecoderModel decoder : {DecoderModel::kScalingJpeg, DecoderModel::kWholeImage}) {
        ASSERT_EQ(decodeCostBytes(edge, decoder, kShownPixels), kDecodeBudgetBytes);
        // A cost equal to kDecodeBudgetBytes fits; one byte more is refused with the 512 MiB
        // message.
        EXPECT_EQ(decodeRefusal(edge, decoder, kShownPixels, 1), "decoding it would take more than 512 MiB");
    }
}

// Scans are bounded twice. More than 100 in a progressive JPEG are refused outright. Fewer can
// still be refused for time, which grows with pixels and scans together: 6000 x 4000 x 10 = 240
// million and 2000 x 1500 x 100 = 300 million pass, but 6000 x 4000 x 90 = 2,160 million does not.
TEST(DecodeCost, BoundsAJpegsScansAndAPngsInflatedChunks) {
    const struct {
        const char* name;
        Bytes file;
        std::string refusal;
    } rows[] = {
        {"progressive photo in ten scans", jpegScans(0xC2, 6000, 4000, 3, 10), ""},
        {"progressive 2000x1500 in 100 scans", jpegScans(0xC2, 2000, 1500, 3, 100), ""},
        {"progressive 2000x1500 in 3000 scans", jpegScans(0xC2, 2000, 1500, 3, 3000),
         "it holds 3000 scans, more than 100 that a decoder may pass over"},
        {"past what is counted", jpegScans(0xC2, 64, 64, 3, kMaxCountedScans + 5),
         "it holds more than 65536 scans, more than 100 that a decoder may pass over"},
        {"24 megapixels in 90 scans", jpegScans(0xC2, 6000, 4000, 3, 90),
         "decoding its 90 scans would take too long"},
        {"baseline photo with stray scans after its one", jpegScans(0xC0, 6000, 4000, 3, 500), ""},
        {"PNG with one small compressed text", pngWithChunks("zTXt", Bytes(100, 'x'), 1), ""},
        {"PNG with thirty compressed texts of 7.9 MB", pngWithChunks("zTXt", Bytes(7700, 'x'), 30),
         "decoding it would take more than 512 MiB"},
    };
    // A baseline JPEG's 500 stray scans are not held against it. Counting stops past
    // kMaxCountedScans, so that message says "more than" instead of giving a count. Both models
    // give the same text.
    for (const auto& row : rows) {
        const PictureHeader header = readPictureHeader(readerOf(row.file));
        EXPECT_EQ(decodeRefusal(header, DecoderModel::kScalingJpeg, kShownPixels), row.refusal) << row.name;
        EXPECT_EQ(decodeRefusal(header, DecoderModel::kWholeImage, kShownPixels), row.refusal) << row.name;
    }
}

// A cut header is refused for being cut, not for a size. A readable header that is too large gets
// the budget message instead.
TEST(DecodeCost, AHeaderThatCannotBeReadIsRefusedForWhatItIsNotForItsSize) {
    const Bytes cut{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    const PictureHeader header = readPictureHeader(readerOf(cut));
    EXPECT_EQ(decodeRefusal(header, DecoderModel::kScalingJpeg, kShownPixels), "its header is cut short");
    EXPECT_EQ(decodeRefusal(readPictureHeader(readerOf(jpeg(0xC2, 20000, 20000, 1))), DecoderModel::kWholeImage,
                            kShownPixels),
              "decoding it would take more than 512 MiB");
}

// A HEIF is costed from the width, height, bit depth and alpha its decoder states, built with
// statedHeifHeader instead of from file bytes. A side of 2^40 squared is 2^80, past 64 bits, and
// must still be refused; a zero side is refused for stating no size.
TEST(DecodeCost, JudgesAHeifByTheSizeItsDecoderStatesBeforeItDecodes) {
    const struct {
        const char* name;
        std::uint64_t width;
        std::uint64_t height;
        std::uint32_t bits;
        bool alpha;
        std::string refusal;
    } rows[] = {
        {"12-megapixel phone photo", 4000, 3000, 8, false, ""},
        {"48-megapixel phone photo", 8064, 6048, 8, false, ""},
        {"24 megapixels of 10 bits with alpha", 6000, 4000, 10, true, ""},
        {"40 megapixels of 10 bits with alpha", 8000, 5000, 10, true, "decoding it would take more than 512 MiB"},
        {"30000 x 30000", 30000, 30000, 8, false, "decoding it would take more than 512 MiB"},
        {"60000 x 60000", 60000, 60000, 8, false, "decoding it would take more than 512 MiB"},
        {"a side past what a product holds", std::uint64_t{1} << 40, std::uint64_t{1} << 40, 16, true,
         "decoding it would take more than 512 MiB"},
        {"no size", 0, 3000, 8, false, "its header states no size"},
    };
    for (const auto& row : rows) {
        const PictureHeader header = statedHeifHeader(row.width, row.height, row.bits, row.alpha);
        EXPECT_EQ(decodeRefusal(header, DecoderModel::kScalingJpeg, kShownPixels), row.refusal) << row.name;
    }
    // Before its size is read, its file is bounded by what its decoder may hold.
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    // A HEIF recognized from its ftyp box, with no size read yet, is judged by file size alone
    // against kMaxHeifFileBytes, which the message shows as 128 MiB.
    const PictureHeader unread = readPictureHeader(readerOf(ftyp("heic", {"mif1"})));
    EXPECT_EQ(judgeFileSize(unread, DecoderModel::kScalingJpeg, 4 * kMiB).refusal, "");
    EXPECT_EQ(judgeFileSize(unread, DecoderModel::kScalingJpeg, 4 * kMiB).maxBytes, kMaxHeifFileBytes);
    EXPECT_EQ(judgeFileSize(unread, DecoderModel::kScalingJpeg, 200 * kMiB).refusal,
              "the file holds 200 MiB, more than the 128 MiB its picture may take");
}

// movieRefusal needs only the frame's sides. A movie of sound alone, 0 x 0, is never refused. 2^33
// x 2^33 = 2^66 would wrap to 0 in 64 bits, so it must not pass as empty.
TEST(DecodeCost, JudgesAMovieByTheFramesItsDecoderMakes) {
    struct MovieCase {
        const char* name;
        std::uint64_t width;
        std::uint64_t height;
        bool refused;
    };
    // 8192 x 8192 = 67,108,864 pixels is the largest frame accepted; 8192 x 8193 is refused.
    const MovieCase cases[] = {
        {"a DVD frame", 720, 576, false},
        {"an 8K frame", 7680, 4320, false},
        {"the largest frame the budget holds", 8192, 8192, false},
        {"one row more", 8192, 8193, true},
        {"a 16000 x 16000 MJPEG frame", 16000, 16000, true},
        {"sides whose product wraps", std::uint64_t{1} << 33, std::uint64_t{1} << 33, true},
        {"sound alone: no frame", 0, 0, false},
    };
    for (const MovieCase& c : cases) {
        const std::string reason = movieRefusal(c.width, c.height);
        EXPECT_EQ(reason, c.refused ? "decoding it would take more than 512 MiB" : "") << c.name;
    }
}

// judgeFileSize bounds the file bytes a picture may bring, from its header alone. A small picture
// with a huge tail is refused unread, while a format read a block at a time, like the animated GIF
// under the scaling model, may be far larger.
TEST(DecodeCost, AFileFarLargerThanItsPictureMayTakeIsRefusedUnread) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    Bytes animatedGif = gif(500, 500, 500, 500);
    append(animatedGif, {0x2C, 0, 0, 0, 0, 0xF4, 0x01, 0xF4, 0x01, 0x00});
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t fileBytes;
        Verdict scaling;
        Verdict whole;
    } rows[] = {
        {"640x480 WebP", lossyWebp(640, 480), 20'000, Verdict::kFits, Verdict::kFits},
        {"640x480 WebP with a 1.5 GiB tail", lossyWebp(640, 480), 1536 * kMiB, Verdict::kRefused, Verdict::kRefused},
        {"640x480 WebP of 40 MiB", lossyWebp(640, 480), 40 * kMiB, Verdict::kRefused, Verdict::kRefused},
        {"640x480 JPEG with a 1.5 GiB tail", jpeg(0xC0, 640, 480, 3), 1536 * kMiB, Verdict::kRefused,
         Verdict::kRefused},
        {"24-megapixel photo with a phone's 10 MiB clip after it", jpeg(0xC0, 6000, 4000, 3), 22 * kMiB,
         Verdict::kFits, Verdict::kFits},
        {"uncompressed 36-megapixel BMP", bmp(6000, 6000, 24), 108 * kMiB, Verdict::kFits, Verdict::kFits},
        {"animated GIF of 600 MiB: its frames are read a block at a time, or held whole", animatedGif, 600 * kMiB,
         Verdict::kFits, Verdict::kRefused},
        {"animated WebP of 100 MiB, held whole", extendedWebp(500, 500), 100 * kMiB, Verdict::kFits, Verdict::kFits},
        {"animated WebP of 600 MiB, held whole", extendedWebp(500, 500), 600 * kMiB, Verdict::kRefused,
         Verdict::kRefused},
        {"not a picture", Bytes(64, 'x'), 1536 * kMiB, Verdict::kNotJudged, Verdict::kNotJudged},
    };
    // For a known header the refusal must agree with maxBytes: accepted exactly when fileBytes is
    // at most maxBytes. An unknown header stays unjudged unless judgeFileSize refuses it.
    const auto verdict = [](const PictureHeader& header, DecoderModel decoder, std::uint64_t fileBytes) {
        const FileReadJudgement judged = judgeFileSize(header, decoder, fileBytes);
        if (!header.known()) return judged.refusal.empty() ? Verdict::kNotJudged : Verdict::kRefused;
        EXPECT_EQ(judged.refusal.empty(), fileBytes <= judged.maxBytes);
        return judged.refusal.empty() ? Verdict::kFits : Verdict::kRefused;
    };
    for (const auto& row : rows) {
        const PictureHeader header = readPictureHeader(readerOf(row.file));
        EXPECT_EQ(verdict(header, DecoderModel::kScalingJpeg, row.fileBytes), row.scaling) << row.name;
        EXPECT_EQ(verdict(header, DecoderModel::kWholeImage, row.fileBytes), row.whole) << row.name;
    }
    // What a decoder is given of a still picture: its extras beside four times its stored pixels.
    const PictureHeader still = readPictureHeader(readerOf(lossyWebp(640, 480)));
    // For a 640 x 480 WebP, maxBytes depends only on its stored pixels and kPictureExtraBytes, so
    // the 1536 MiB tail alone decides. The message names both sizes in MiB.
    const FileReadJudgement tail = judgeFileSize(still, DecoderModel::kScalingJpeg, 1536 * kMiB);
    EXPECT_EQ(tail.maxBytes, kPictureExtraBytes + kCompressedBytesSlack * 640 * 480 * 3);
    EXPECT_EQ(tail.refusal, "the file holds 1536 MiB, more than the 36 MiB its picture may take");
}
