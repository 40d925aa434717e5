/*
 * Budgets a picture's reader and each animation frame. A WebP's reader is bounded by the RIFF size
 * its header states. Each frame is priced by the general decode-cost model, with the frame's own
 * size put into the header, plus the bytes the reader holds.
 */
#include "animation_budget.h"

#include <algorithm>
#include <array>

#include "decode_cost.h"

namespace ombrix {

namespace {

// "RIFF", then the size of what follows it.
constexpr std::uint64_t kRiffHeadBytes = 8;

PictureHeader withFrame(PictureHeader header, std::uint64_t frameWidth, std::uint64_t frameHeight) {
    header.frameWidth = frameWidth;
    header.frameHeight = frameHeight;
    return header;
}

}  // namespace

ReaderBytes planReaderBytes(const PictureHeader& header, const ReadAt& read, std::uint64_t fileBytes) {
    if (header.format != PictureFormat::kWebp) return {fileBytes, 0};
    std::array<unsigned char, kRiffHeadBytes> head{};
    // A file too short for the RIFF head gives a plan with nothing readable and nothing held.
    if (read(0, head.data(), head.size()) != head.size()) return {0, 0};
    // For example, a stated size of 1000 in a 5000-byte file gives 1008 bytes readable and held,
    // and a stated size past the file is cut to the file's length.
    const std::uint64_t riffBytes = std::min(fileBytes, kRiffHeadBytes + littleEndian(&head[4], 4));
    return {riffBytes, riffBytes};
}

std::uint64_t frameCostBytes(const PictureHeader& header, std::uint64_t frameWidth, std::uint64_t frameHeight,
                             std::uint64_t shownPixels, const ReaderBytes& plan) {
    return plusSaturating(
        decodeCostBytes(withFrame(header, frameWidth, frameHeight), DecoderModel::kScalingJpeg, shownPixels),
        plan.heldBytes);
}

std::string frameRefusal(const PictureHeader& header, std::uint64_t frameWidth, std::uint64_t frameHeight,
                         std::uint64_t shownPixels, const ReaderBytes& plan) {
    return decodeRefusal(withFrame(header, frameWidth, frameHeight), DecoderModel::kScalingJpeg, shownPixels,
                         plan.heldBytes);
}

}  // namespace ombrix
