// Picture headers: the judgement reads only through its reader, ends, and a judged file
// always costs at least the image it makes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decode_cost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ombrix::ReadAt read = [data, size](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
        if (offset >= size) return std::size_t{0};
        const std::size_t count = std::min<std::uint64_t>(bytes, size - offset);
        std::memcpy(buffer, data + offset, count);
        return count;
    };
    constexpr std::uint64_t kShownPixels = 1024 * 768;
    const auto cost = ombrix::decodeCostBytes(read, kShownPixels);
    if (cost && *cost < 4 * kShownPixels) std::abort();
    return 0;
}
