// The decode judgement on any header: a readable one always costs at least the image each
// decoder makes, and whatever costs more than the budget is refused.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decode_cost.h"
#include "picture_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ombrix::ReadAt read = [data, size](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
        if (offset >= size) return std::size_t{0};
        const std::size_t count = std::min<std::uint64_t>(bytes, size - offset);
        std::memcpy(buffer, data + offset, count);
        return count;
    };
    constexpr std::uint64_t kShownPixels = 1024 * 768;
    const ombrix::PictureHeader header = ombrix::readPictureHeader(read);
    for (const auto decoder : {ombrix::DecoderModel::kScalingJpeg, ombrix::DecoderModel::kWholeImage}) {
        const std::uint64_t cost = ombrix::decodeCostBytes(header, decoder, kShownPixels);
        if (cost < 4 * kShownPixels) std::abort();
        if (!header.readable() && cost != ombrix::kSaturated) std::abort();
        const bool refused = !ombrix::decodeRefusal(header, decoder, kShownPixels).empty();
        if (header.known() && cost > ombrix::kDecodeBudgetBytes && !refused) std::abort();
        if (header.known() && !header.readable() && !refused) std::abort();
    }
    return 0;
}
