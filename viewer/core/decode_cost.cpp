#include "decode_cost.h"

#include <algorithm>

#include "user_texts.h"

namespace ombrix {

namespace {

// A block's 64 coefficients of two bytes each, kept whole by a decoder of more than one pass.
constexpr std::uint64_t kCoefficientBytesPerBlock = std::uint64_t{64} * 2;

constexpr std::uint64_t kBytesPerPixel = 4;
constexpr std::uint64_t kDecoderScaleDivisor = 64;  // libjpeg's smallest scale, 1/8 a side
// An inflated PNG text is kept several times over (the decoder's bytes, then the reader's
// wide-character copies): measured at five times its inflated size.
constexpr std::uint64_t kInflatedTextCopies = 5;

// A HEIF decode keeps its planes twice at most (the codec's frame and libheif's copy, or a
// grid's whole image and one tile's), then converts them to interleaved 8-bit RGB(A).
constexpr std::uint64_t kHeifPlaneCopies = 2;

std::uint64_t divideUp(std::uint64_t value, std::uint64_t by) { return value / by + (value % by != 0); }

std::uint64_t image(std::uint64_t pixels) { return timesSaturating(pixels, kBytesPerPixel); }

// libjpeg keeps every component's DCT coefficients, 64 two-byte values a block, padded to whole MCUs.
std::uint64_t coefficientBytes(const PictureHeader& header) {
    std::uint32_t maxH = 1;
    std::uint32_t maxV = 1;
    for (const Sampling& s : header.sampling) {
        maxH = std::max(maxH, s.horizontal);
        maxV = std::max(maxV, s.vertical);
    }
    std::uint64_t bytes = 0;
    for (const Sampling& s : header.sampling) {
        const std::uint64_t blocksWide = divideUp(divideUp(header.width * s.horizontal, maxH), 8);
        const std::uint64_t blocksHigh = divideUp(divideUp(header.height * s.vertical, maxV), 8);
        const std::uint64_t blocks = divideUp(blocksWide, s.horizontal) * s.horizontal *
                                     divideUp(blocksHigh, s.vertical) * s.vertical;
        bytes = plusSaturating(bytes, timesSaturating(blocks, kCoefficientBytesPerBlock));
    }
    return bytes;
}

bool keepsCoefficients(const PictureHeader& header) {
    return header.format == PictureFormat::kJpeg && (header.progressive || header.partialFirstScan);
}

// What the format's decoder keeps beside the image it makes.
std::uint64_t decoderBuffers(const PictureHeader& header) {
    if (keepsCoefficients(header)) return coefficientBytes(header);
    if (header.format == PictureFormat::kPng) return timesSaturating(header.inflatedChunkBytes, kInflatedTextCopies);
    if (header.format == PictureFormat::kTiff)
        return plusSaturating(timesSaturating(header.blockPixels, header.bitsPerPixel) / 8, 1);
    return 0;
}

std::uint64_t scalingJpegCost(const PictureHeader& header, std::uint64_t shown) {
    const std::uint64_t natural = header.pixels();
    switch (header.format) {
        case PictureFormat::kJpeg: {
            // The decoder scales by up to 1/8 a side; the result is scaled again to the shown size.
            const std::uint64_t output = plusSaturating(
                image(std::max(shown, divideUp(natural, kDecoderScaleDivisor))), image(shown));
            return plusSaturating(decoderBuffers(header), output);
        }
        case PictureFormat::kGif: {
            // The decoder walks the first frame's own rectangle, whatever the screen says.
            const std::uint64_t frame = timesSaturating(header.frameWidth, header.frameHeight);
            return image(plusSaturating(plusSaturating(natural, frame), shown));
        }
        case PictureFormat::kBmp: {
            // No scaled read: the whole image is made, then turned to 32 bits and scaled.
            const std::uint64_t decoded = header.bitsPerPixel <= 8 ? natural : image(natural);
            const std::uint64_t scaling = shown == natural ? 0 : image(natural);
            return plusSaturating(plusSaturating(decoded, scaling), image(shown));
        }
        case PictureFormat::kPng: {
            // Sixteen bits a channel decode to eight bytes a pixel, then turn to four for scaling.
            const std::uint64_t decoded = timesSaturating(natural, header.bitsPerSample == 16 ? 3 * kBytesPerPixel
                                                                                             : kBytesPerPixel);
            return plusSaturating(plusSaturating(decoded, decoderBuffers(header)), image(shown));
        }
        case PictureFormat::kWebp:
            // The canvas the frames are put together on, a frame (at most the canvas) and the
            // decoder's own whole-image buffer for lossless pictures.
            return plusSaturating(timesSaturating(natural, 3 * kBytesPerPixel), image(shown));
        case PictureFormat::kTiff: {
            const std::uint64_t decoded =
                timesSaturating(natural, header.bitsPerSample > 8 ? 2 * kBytesPerPixel : kBytesPerPixel);
            return plusSaturating(plusSaturating(decoded, decoderBuffers(header)), image(shown));
        }
        case PictureFormat::kHeif: {
            // Planes at full resolution (as 4:4:4, the most a file may state), two bytes a sample past 8 bits.
            const std::uint64_t sampleBytes = header.bitsPerSample > 8 ? 2 : 1;
            const std::uint64_t planes =
                timesSaturating(natural, timesSaturating(header.samplesPerPixel, sampleBytes));
            const std::uint64_t decoded = plusSaturating(timesSaturating(planes, kHeifPlaneCopies), image(natural));
            return plusSaturating(decoded, image(shown));
        }
        case PictureFormat::kUnknown: break;
    }
    return kSaturated;
}

std::uint64_t wholeImageCost(const PictureHeader& header, std::uint64_t shown) {
    // A hostile GIF's frame may be larger than its screen; the decoder makes the larger.
    const std::uint64_t whole = std::max(header.pixels(), timesSaturating(header.frameWidth, header.frameHeight));
    const std::uint64_t storedBytesPerPixel = std::max<std::uint64_t>(1, divideUp(header.bitsPerPixel, 8));
    const std::uint64_t decoded = plusSaturating(decoderBuffers(header), timesSaturating(whole, storedBytesPerPixel));
    // Then the front end's 32-bit copy of it, and the scaled picture.
    return plusSaturating(plusSaturating(decoded, image(whole)), image(shown));
}

std::string overBudget() { return "decoding it would take more than " + std::to_string(kDecodeBudgetBytes >> 20) + " MiB"; }
// Qt's WebP reader takes the whole file into memory before it decodes; the Windows front end
// reads every file whole for WIC. The other readers take it a block at a time.
bool holdsFileWhole(const PictureHeader& header, DecoderModel decoder) {
    return decoder == DecoderModel::kWholeImage || header.format == PictureFormat::kWebp;
}

std::uint64_t storedPixelBytes(const PictureHeader& header) {
    return divideUp(timesSaturating(header.pixels(), std::max<std::uint32_t>(header.bitsPerPixel, 1)), 8);
}

std::uint64_t maxFileBytes(const PictureHeader& header, DecoderModel decoder) {
    if (header.format == PictureFormat::kHeif && header.pixels() == 0) return kMaxHeifFileBytes;
    std::uint64_t most = header.animated ? kSaturated
                                         : plusSaturating(kPictureExtraBytes,
                                                          timesSaturating(storedPixelBytes(header), kCompressedBytesSlack));
    if (holdsFileWhole(header, decoder)) {
        const std::uint64_t decoding = decodeCostBytes(header, decoder, 0);
        most = std::min(most, decoding < kDecodeBudgetBytes ? kDecodeBudgetBytes - decoding : 0);
    }
    return most;
}

}  // namespace

std::uint64_t decodeCostBytes(const PictureHeader& header, DecoderModel decoder, std::uint64_t shownPixels) {
    if (!header.readable()) return kSaturated;
    return decoder == DecoderModel::kScalingJpeg ? scalingJpegCost(header, shownPixels)
                                                 : wholeImageCost(header, shownPixels);
}

std::string decodeRefusal(const PictureHeader& header, DecoderModel decoder, std::uint64_t shownPixels,
                          std::uint64_t heldBytes) {
    if (!header.known()) return {};
    if (!header.damage.empty()) return header.damage;
    if (keepsCoefficients(header)) {
        if (header.scans > kMaxJpegScans)
            return "it holds " + std::string(header.scans > kMaxCountedScans ? "more than " : "") +
                   std::to_string(std::min(header.scans, kMaxCountedScans)) + " scans, more than " +
                   std::to_string(kMaxJpegScans) + " that a decoder may pass over";
        if (timesSaturating(header.scans, header.pixels()) > kMaxJpegScanPixels)
            return "decoding its " + std::to_string(header.scans) + " scans would take too long";
    }
    if (plusSaturating(decodeCostBytes(header, decoder, shownPixels), heldBytes) <= kDecodeBudgetBytes) return {};
    return overBudget();
}

PictureHeader statedHeifHeader(std::uint64_t width, std::uint64_t height, std::uint32_t bitsPerSample, bool alpha) {
    PictureHeader header;
    header.format = PictureFormat::kHeif;
    header.width = header.frameWidth = width;
    header.height = header.frameHeight = height;
    header.bitsPerSample = bitsPerSample;
    header.samplesPerPixel = alpha ? 4 : 3;
    header.bitsPerPixel = bitsPerSample * header.samplesPerPixel;
    if (header.pixels() == 0) header.damage = "its header states no size";
    return header;
}

std::string movieRefusal(std::uint64_t width, std::uint64_t height) {
    return timesSaturating(width, height) <= kMaxMovieFramePixels ? std::string() : overBudget();
}

FileReadJudgement judgeFileSize(const PictureHeader& header, DecoderModel decoder, std::uint64_t fileBytes) {
    std::string refusal = decodeRefusal(header, decoder, 0);
    if (!refusal.empty()) return {std::move(refusal), 0};
    if (!header.readable()) return {};
    const std::uint64_t most = maxFileBytes(header, decoder);
    if (fileBytes <= most) return {{}, most};
    return {fileTooLargeForPicture(fileBytes, most), most};
}

}  // namespace ombrix
